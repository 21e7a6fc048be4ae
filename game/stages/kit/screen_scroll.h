// The scroll view the stages lay their wide or tall scenes in: the whole screen, no background,
// no bounce at the edges. The stage sets how far it scrolls and which way is locked.
#pragma once
#include "engine/widget/scroll_view.h"
#include "game/views/stage_kit.h"

namespace game::kit {

inline eng::ScrollViewOptions screenScrollOptions() {
    eng::ScrollViewOptions o;
    o.x = CENTER_X;
    o.y = CENTER_Y;
    o.width = W;
    o.height = H;
    o.hideBackground = true;
    o.isBounceEnabled = false;
    return o;
}

} // namespace game::kit
