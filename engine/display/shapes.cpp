/*
 * Geometry for the shapes whose box or hit area is not simply their anchored rectangle.
 */
#include "engine/display/shapes.h"

#include <cmath>

namespace eng {

Bounds PictureMask::box(const Bounds& rect) const {
    const double cx = (rect.xMin + rect.xMax) / 2 + x, cy = (rect.yMin + rect.yMax) / 2 + y;
    // Half sizes; abs keeps min below max for a negative scale. Width 40 at xScale -2 gives 40
    // either side of the centre.
    const double w = width * std::abs(xScale) / 2, h = height * std::abs(yScale) / 2;
    return {cx - w, cy - h, cx + w, cy + h};
}

bool Circle::hitsLocal(Point p) const {
    // The circle's centre is where the anchor puts the middle of its box.
    Bounds b = localBounds();
    double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    double dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

Bounds Line::localBounds() const {
    Bounds b;
    for (Point p : points_) b.add(p);
    double pad = strokeWidth / 2;
    // With no points the box must stay empty; padding would alter its limits.
    if (!b.empty()) {
        b.xMin -= pad, b.yMin -= pad;
        b.xMax += pad, b.yMax += pad;
    }
    return b;
}

} // namespace eng
