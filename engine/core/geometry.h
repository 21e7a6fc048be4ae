// Plain 2-D geometry for the display list: points, sizes, axis-aligned bounds and the affine
// transform that places an object in its parent. No drawing, no SDL.
#pragma once

namespace eng {

struct Point {
    double x = 0;
    double y = 0;
};

struct Size {
    double width = 0;
    double height = 0;
};

// Axis-aligned box; an empty one (no point added yet) has xMin > xMax.
struct Bounds {
    double xMin = 1;
    double yMin = 1;
    double xMax = 0;
    double yMax = 0;

    bool empty() const { return xMin > xMax || yMin > yMax; }
    void add(Point p);
    void add(const Bounds& b);
    bool contains(Point p) const { return !empty() && p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    double width() const { return empty() ? 0 : xMax - xMin; }
    double height() const { return empty() ? 0 : yMax - yMin; }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty (column vectors, y pointing down).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate, then rotate (degrees, clockwise on screen), then scale: how an object with
    // these properties sits in its parent.
    static Affine place(double x, double y, double rotationDeg, double xScale, double yScale);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other)(p) = this(other(p)).
    Affine operator*(const Affine& o) const;
    double determinant() const { return a * d - b * c; }
    // False when the transform squashes everything to a line or point (a zero scale).
    bool invertible() const;
    Affine inverse() const;  // identity when not invertible
    // The box that holds the four transformed corners of a box.
    Bounds applyBounds(const Bounds& local) const;
};

} // namespace eng
