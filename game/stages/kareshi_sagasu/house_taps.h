// What each tap area of the house does: the rocket, the match, the hammer, the shelf, the dog
// food, the dog and the poster here, the three attempts (house_attempts.h) by the same table.
// A handler answers true when its area takes the tap, false when it lets it through.
// Not here: where the areas lie (house_tables.h).
#pragma once
#include "game/stages/kareshi_sagasu/house_tables.h"

#include <functional>

namespace game::kareshi_sagasu {

class StageLayer;

std::function<bool()> tapHandler(StageLayer& layer, Tap tap);
// The poster falls and the crack behind it shows (`ポスターが落ちてひびが見える`).
void posterFall(StageLayer& layer);

} // namespace game::kareshi_sagasu
