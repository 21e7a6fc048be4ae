// The snow mountain's little scripted scenes: the dog digging, lighting the brazier, the steam,
// and the step lists (climbing for the roof's snowball, putting the pot on the brazier, the water
// boiling, drilling the lake, fishing), and the hot water poured on the snowman.
// Not here: which tap or drop starts them (snow_taps, snow_drops).
#pragma once
#include <functional>

namespace game::yukiyama {

class SnowLayer;

// The dog digs at (x, y) of the layer its skeleton lies in, facing right (muki 1) or left (-1).
void horuBuruzou(SnowLayer& l, double x, double y, int muki, std::function<void()> onComplete = {});
void useMatch(SnowLayer& l);
// The short steam of one or two snowballs goes by itself.
void hangSteam(SnowLayer& l);
// The hot water on the snowman: ending 1 with the ladder over the lake, ending 2 otherwise.
void useHuttoOyu(SnowLayer& l);

void getYukidamaOnHouseProcess(SnowLayer& l);
void oyuOkuProcess(SnowLayer& l);
void oyuHuttoProcess(SnowLayer& l);
void doriruProcess(SnowLayer& l);
void turizaoProcess(SnowLayer& l);
// 1 or 2 snowballs in the pot on the burning brazier: they melt into that much water.
void meltSnowballs(SnowLayer& l);

} // namespace game::yukiyama
