// The snow mountain's drops: which item each drop area takes, in which state, and what follows.
// Any other drop sends the item back to its slot.
#pragma once
#include "game/stages/kit/drop_table.h"

#include <memory>

namespace game::yukiyama {

class SnowLayer;

// The items watched, the areas as targets; the table lives with the layer.
std::unique_ptr<kit::Drops> buildDrops(SnowLayer& l);

} // namespace game::yukiyama
