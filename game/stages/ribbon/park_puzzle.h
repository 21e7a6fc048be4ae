// The puzzle of the park: what each tap area does (the jumps at the beehive and the boyfriend,
// the ball, the three flowers and the crown, the boss dog) and what each item does where it is
// dropped (the ball's and the ribbon's endings, the crown for the ribbon).
// Not here: the areas and items themselves (stage_layer), the endings (park_endings).
#pragma once
#include "engine/display/image.h"
#include "game/stages/kit/drop_table.h"

#include <functional>
#include <span>
#include <string>

namespace game::ribbon {

class StageLayer;

// The listener of the tap area under key (each answers once).
std::function<void()> tapHandler(StageLayer& layer, const std::string& key);

// Which item the park takes where.
std::span<const kit::DropRow> dropRows();
// A drop the rows matched: true when the item was used.
bool dropItem(StageLayer& layer, int act, eng::Ref<eng::Image> item);

} // namespace game::ribbon
