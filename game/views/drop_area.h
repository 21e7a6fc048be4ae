// DropArea: an invisible rectangle that tells whether a dragged item was released over it.
// Red at 0.3 in the desktop simulator; hit-testable but without handlers, so it stops nothing.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"

#include <optional>

namespace game {

class DropArea {
public:
    // Centre x, y and size; inserted into group when one is given.
    static DropArea create(double x, double y, double width, double height, eng::Ref<eng::Group> group = {});
    // Whether the object's x, y lies on the area, edges included; with a scroll offset the
    // point is first moved into the scrolled layer's coordinates.
    bool isDropped(const eng::DisplayObject& object, std::optional<double> scrollX = {},
                   std::optional<double> scrollY = {}) const;
    bool isDropped(double x, double y) const;
    eng::Ref<eng::Rect> rect;
};

} // namespace game
