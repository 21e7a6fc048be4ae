// The common library's touch blocker: a rectangle that stops every touch and tap reaching it.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"

#include <optional>

namespace game {

// Components on the platform's 0-to-1 scale (above 1 counts as 1); the opacity defaults to 255,
// so a colour given without one is opaque.
struct FilterColor {
    double r = 0, g = 0, b = 0;
    double a = 255;
};

// A width x height rectangle centred on (x, y), in group when given (null when the group is
// gone); without a colour black at opacity 220, which the scale makes opaque.
eng::Ref<eng::Rect> createBlackFilter(double x, double y, double width, double height, eng::Ref<eng::Group> group = {},
                                      std::optional<FilterColor> color = std::nullopt);

} // namespace game
