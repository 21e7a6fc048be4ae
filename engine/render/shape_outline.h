// Outlines of the convex shapes the renderer fills and strokes, as points in the shape's own
// coordinates going round clockwise. An inset moves the outline inwards (negative: outwards),
// so a stroke is the ring between the outlines at -w/2 and +w/2; both have the same number of
// points, so the ring pairs them up.
#pragma once
#include "engine/core/geometry.h"

#include <vector>

namespace eng {

std::vector<Point> rectOutline(const Bounds& box, double inset);
// Corner radius clamped to half the shorter side; segmentsPerCorner >= 1.
std::vector<Point> roundedRectOutline(const Bounds& box, double radius, double inset, int segmentsPerCorner);
std::vector<Point> circleOutline(Point centre, double radius, double inset, int segments);
// Segments for a full circle of this radius in output pixels: smooth but not wasteful.
int circleSegments(double outputRadius);

} // namespace eng
