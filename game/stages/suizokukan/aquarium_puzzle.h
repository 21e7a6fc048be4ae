// The aquarium's rules of play: what each tap and each item drop does in which state, and which
// act starts which ending. The road to the clear: the curtain, the staff's key while it shows,
// the right locker, the diving set onto the heroine, the ladder and the dive, the money shell,
// the money onto the shop, the food onto the turtle.
// Not here: the layer's building (stage_layer), the endings (aquarium_endings).
#pragma once
#include "engine/display/image.h"
#include "game/stages/kit/drop_table.h"

#include <span>

namespace game::suizokukan {

class StageLayer;

// Every tap listener of the stage layer.
void hangTaps(StageLayer& layer);
std::span<const kit::DropRow> dropRows();
// The drop handler: true when the item was used.
bool dropItem(StageLayer& layer, int act, eng::Ref<eng::Image> item);

// The acts a replay runs by hand: the ladder, the eel's rock, the octopus square.
void tapLadder(StageLayer& layer);
void tapEelRock(StageLayer& layer);
void tapOctopus(StageLayer& layer);

} // namespace game::suizokukan
