/*
 * Makes a touch listener whose return value decides who gets a touch: true keeps it here, false
 * lets it go on.
 */
#include "game/stages/suizokukan/scroll_filter.h"

#include "engine/core/engine.h"
#include "engine/input/events.h"
#include "game/app.h"

#include <cmath>
#include <memory>

namespace game::suizokukan {

eng::Ref<eng::Rect> makeScrollFilter(eng::Ref<eng::Group> group, double width, double height, double slop) {
    auto rect = app().engine().display().newRect(group, width / 2, height / 2, width, height);
    rect->isVisible = false;
    rect->isHitTestable = true;
    auto noted = std::make_shared<bool>(false);
    rect->addTouchListener([noted, slop](const eng::TouchEvent& e) {
        if (e.phase == eng::TouchPhase::Began) {
            *noted = true;
            return false;  // the view takes note of the touch too
        }
        if (!*noted) return false;
        // With a slop of 10, moves of 4 and 9 are kept; 12 passes and lowers the flag, after which
        // even a 3 passes.
        if (std::abs(e.x - e.xStart) < slop) return true;
        *noted = false;
        return false;
    });
    return rect;
}

} // namespace game::suizokukan
