// The park's artwork as data: the image-set lists of the stage layer, the sky flight and the
// prologue (back to front), the item pictures, and the folder and background pictures they
// are drawn over.
// Not here: what the pictures do (the layers and the endings).
#pragma once
#include "game/modu/ex_image.h"
#include "game/stages/kit/drop_table.h"

#include <vector>

namespace game::park {

inline constexpr const char* kStageId = "park";
inline constexpr const char* kTransition = "park_transition";  // the stage's own tween tag
// The park's background, stretched over both screens (the stage layer and the sky flight).
inline constexpr const char* kParkBackground = "stages/park/2/bg_2.png";
inline constexpr const char* kPrologueBackground = "stages/park/1/bijo/bg_1.png";

const std::vector<ImageSetEntry>& stageSettings();
const std::vector<ImageSetEntry>& skySetting();
const std::vector<ImageSetEntry>& prologueSettings();

// An item of the stage: its key in the drop rows and its picture under "item/".
using kit::ItemSpec;
const std::vector<ItemSpec>& itemTable();

} // namespace game::park
