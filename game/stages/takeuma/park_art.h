// The park's artwork as data: the image-set lists of the play layer (back to front) and of the
// sky behind it.
#pragma once
#include "game/modu/ex_image.h"

#include <vector>

namespace game::takeuma {

const std::vector<ImageSetEntry>& parkSettings();
const std::vector<ImageSetEntry>& skySettings();

} // namespace game::takeuma
