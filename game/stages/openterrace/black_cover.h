// The terrace's black cover: a screen-sized black rectangle on top of the front layer that
// fades in over 500 ms, runs its callback at full black, and fades out over 500 ms after 100 ms.
// Taps pass through it. Its fades are the scene's tweens, so a skip or the hide cancels them and
// the callback never runs.
#pragma once
#include <functional>

namespace game::openterrace {

class TerraceLayer;

void showFadeBlackCover(TerraceLayer& l, std::function<void()> atBlack);

} // namespace game::openterrace
