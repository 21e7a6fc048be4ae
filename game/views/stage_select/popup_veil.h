// The black veil of alpha 0.8 under the stage-select popups: it covers the screen and stops
// every touch and tap, so nothing beneath reacts while a popup is open.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"

#include <functional>

namespace game {

// onTap, when given, runs on a tap on the veil.
eng::Ref<eng::Rect> makePopupVeil(eng::Ref<eng::Group> group, std::function<void()> onTap = {});

} // namespace game
