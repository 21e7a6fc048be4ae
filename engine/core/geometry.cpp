/*
 * Grows boxes point by point and builds, chains and inverts the transforms that place objects.
 * applyBounds joins the two halves by adding transformed corners to an empty box.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

void Bounds::add(Point p) {
    // The empty box's 1 and 0 are only markers; without this case, adding (5, 5) would leave xMin
    // at 1.
    if (empty()) {
        xMin = xMax = p.x;
        yMin = yMax = p.y;
        return;
    }
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
}

void Bounds::add(const Bounds& o) {
    // An empty box's corners would otherwise be added as real points.
    if (o.empty()) return;
    add(Point{o.xMin, o.yMin});
    add(Point{o.xMax, o.yMax});
}

Affine Affine::place(double x, double y, double rotationDeg, double xScale, double yScale) {
    Affine m;
    double cs = 1, sn = 0;
    if (rotationDeg != 0) {
        double r = rotationDeg * std::numbers::pi / 180.0;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    // At 90 degrees with scales 2 and 3, the point (1, 0) lands at about (0, 2), which is below
    // the origin on screen.
    m.a = cs * xScale;
    m.b = sn * xScale;
    m.c = -sn * yScale;
    m.d = cs * yScale;
    m.tx = x;
    m.ty = y;
    return m;
}

Affine Affine::operator*(const Affine& o) const {
    Affine m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    // The inner offset passes through this matrix first: scale 2 and tx 10 applied to an offset of
    // 5 give 20.
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

bool Affine::invertible() const { return std::abs(determinant()) > 1e-12; }

Affine Affine::inverse() const {
    if (!invertible()) return {};
    double det = determinant();
    Affine m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the inverted entries just computed: scale 2 and tx 10 give 0.5 and -5, so 10 maps back
    // to 0.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Bounds Affine::applyBounds(const Bounds& l) const {
    Bounds out;
    if (l.empty()) return out;
    // Rotation can make any corner the extreme one, so two opposite corners would not be enough.
    out.add(apply({l.xMin, l.yMin}));
    out.add(apply({l.xMax, l.yMin}));
    out.add(apply({l.xMin, l.yMax}));
    out.add(apply({l.xMax, l.yMax}));
    return out;
}

} // namespace eng
