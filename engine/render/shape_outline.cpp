/*
 * Moves rectangle corners and shortens radii by the inset. Radii stop at zero instead of dropping
 * points, so the point count never depends on the inset.
 */
#include "engine/render/shape_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

std::vector<Point> rectOutline(const Bounds& b, double d) {
    return {{b.xMin + d, b.yMin + d}, {b.xMax - d, b.yMin + d}, {b.xMax - d, b.yMax - d}, {b.xMin + d, b.yMax - d}};
}

std::vector<Point> roundedRectOutline(const Bounds& b, double radius, double d, int perCorner) {
    double r = std::clamp(radius, 0.0, std::min(b.width(), b.height()) / 2);
    // With radius 10, an inset of 4 leaves arcs of radius 6 about the same centres; an inset of 15
    // leaves radius 0, and each corner becomes perCorner + 1 equal points at the inset box's
    // corner.
    double rr = std::max(0.0, r - d);
    // Corner centres sit r in from the box; with the radius gone they move to the inset box.
    double in = std::max(r, d);
    struct Corner {
        double cx, cy, startDeg;
    };
    const Corner corners[4] = {{b.xMax - in, b.yMin + in, -90},
                               {b.xMax - in, b.yMax - in, 0},
                               {b.xMin + in, b.yMax - in, 90},
                               {b.xMin + in, b.yMin + in, 180}};
    std::vector<Point> pts;
    pts.reserve(static_cast<std::size_t>(4 * (perCorner + 1)));
    for (const Corner& c : corners)
        for (int i = 0; i <= perCorner; ++i) {
            double a = (c.startDeg + 90.0 * i / perCorner) * std::numbers::pi / 180;
            pts.push_back({c.cx + rr * std::cos(a), c.cy + rr * std::sin(a)});
        }
    return pts;
}

std::vector<Point> circleOutline(Point c, double radius, double d, int segments) {
    double r = std::max(0.0, radius - d);
    std::vector<Point> pts;
    pts.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // The last point stops one step short of the first, so closing the ring is left to the
        // caller.
        double a = 2 * std::numbers::pi * i / segments;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

int circleSegments(double outputRadius) {
    // Radius 40 gives 30 segments, 10 is raised to 16 and 200 is cut to 128.
    return std::clamp(static_cast<int>(std::ceil(outputRadius * 0.75)), 16, 128);
}

} // namespace eng
