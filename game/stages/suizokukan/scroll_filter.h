// The scroll filter: an invisible rectangle over the content that swallows a drag's moves
// while they stay within a few units of where the touch began horizontally, so a shaky tap
// never scrolls the view; from the first move that reaches the slop on, the drag goes to the
// view. Taps pass through it.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"

namespace game::suizokukan {

// Left edge at x 0 of group, width x height, vertically centred on height / 2.
eng::Ref<eng::Rect> makeScrollFilter(eng::Ref<eng::Group> group, double width, double height, double slop);

} // namespace game::suizokukan
