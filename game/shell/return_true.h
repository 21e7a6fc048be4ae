// `returnTrue` on an object's tap and touch events: a full-screen blocker lets nothing through.
#pragma once
#include "engine/display/display_object.h"

namespace game {

inline bool returnTrue() { return true; }

inline void blockTouches(eng::Ref<eng::DisplayObject> obj) {
    obj->addTapListener([](const eng::TapEvent&) { return returnTrue(); });
    obj->addTouchListener([](const eng::TouchEvent&) { return returnTrue(); });
}

} // namespace game
