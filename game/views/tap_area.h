// TapArea: an invisible, always hit-testable rectangle that a stage uses as a tap target over
// part of its scene; black at 0.3 and visible only in a debug build on the desktop simulator.
// The stage attaches its own tap handler.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"

namespace game::TapArea {

// As the engine's rectangle: centre x, y and size, in parent when given.
eng::Ref<eng::Rect> create(eng::Ref<eng::Group> parent, double x, double y, double width, double height);
eng::Ref<eng::Rect> create(double x, double y, double width, double height);

} // namespace game::TapArea
