/*
 * Creates a filled rectangle and hands it to blockTouches, returning an empty reference before any
 * fill or blocking when the display gives no rectangle.
 */
#include "game/modu/black_filter.h"

#include "game/app.h"
#include "game/shell/return_true.h"

namespace game {

eng::Ref<eng::Rect> createBlackFilter(double x, double y, double width, double height, eng::Ref<eng::Group> group,
                                      std::optional<FilterColor> color) {
    auto filter = app().engine().display().newRect(group, x, y, width, height);
    if (!filter) return {};
    const FilterColor c = color.value_or(FilterColor{0, 0, 0, 220});
    filter->setFillColor(c.r, c.g, c.b, c.a);
    blockTouches(filter);
    return filter;
}

} // namespace game
