// The street's own targets and the drops: the resident's sweets (or her refusal), the rattling
// left door, the pumpkin and the garlic inside it, and what each item starts where it is taken:
// the wolf man, the cross melting Dracula into a candle, the axe smashing the pumpkin, and the
// three endings.
// Not here: the walkers' taps (walker_scenes), the endings' sequences (street_endings).
#pragma once
#include "engine/display/image.h"

namespace game::halloween {

class StageLayer;

// The tap listeners of the resident, the left door, the pumpkin and the garlic.
void hangStreetTaps(StageLayer& l);
// What a drop with act does; true when the item was taken.
bool dropItem(StageLayer& l, int act, eng::Ref<eng::Image> item);

} // namespace game::halloween
