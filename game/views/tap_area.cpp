/*
 * Makes the tap rectangle, with its visibility and its hit testing set independently of each
 * other.
 */
#include "game/views/tap_area.h"

#include "game/app.h"
#include "game/views/stage_kit.h"

namespace game::TapArea {

eng::Ref<eng::Rect> create(eng::Ref<eng::Group> parent, double x, double y, double width, double height) {
    auto r = app().engine().display().newRect(parent, x, y, width, height);
    r->setFillColor(0, 0, 0, 0.3);
    r->isVisible = app().buildFlags.isDebug && kit::isSimulator();
    // Needed because the rectangle is normally hidden and must still receive taps.
    r->isHitTestable = true;
    return r;
}

eng::Ref<eng::Rect> create(double x, double y, double width, double height) { return create({}, x, y, width, height); }

} // namespace game::TapArea
