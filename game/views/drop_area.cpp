/*
 * Makes a rectangle and tests points against it by plain coordinate comparison, so the point and
 * the rectangle must share one coordinate system.
 */
#include "game/views/drop_area.h"

#include "game/app.h"
#include "game/views/stage_kit.h"

namespace game {

DropArea DropArea::create(double x, double y, double width, double height, eng::Ref<eng::Group> group) {
    DropArea a;
    a.rect = app().engine().display().newRect(group, x, y, width, height);
    a.rect->setFillColor(1, 0, 0, 0.3);
    a.rect->isVisible = kit::isSimulator();
    a.rect->isHitTestable = true;
    return a;
}

bool DropArea::isDropped(const eng::DisplayObject& object, std::optional<double> scrollX,
                         std::optional<double> scrollY) const {
    double x = object.x, y = object.y;
    // scrollY counts only together with scrollX. An x of 300 with scrollX -200 is tested as 500; a
    // centre of 480 and a width of 50 accept 455 to 505.
    if (scrollX) {
        x -= *scrollX;
        y -= scrollY.value_or(0);
    }
    return isDropped(x, y);
}

bool DropArea::isDropped(double x, double y) const {
    if (!rect) return false;
    const double hw = rect->width() / 2, hh = rect->height() / 2;
    return x >= rect->x - hw && x <= rect->x + hw && y >= rect->y - hh && y <= rect->y + hh;
}

} // namespace game
