// One vertex of what a skeleton draws: world position, page uv and tint.
#pragma once
#include "engine/skeleton/color.h"

namespace eng::skel {

struct DrawVertex {
    float x = 0, y = 0, u = 0, v = 0;
    Color color;
};

} // namespace eng::skel
