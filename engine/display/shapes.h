// Vector shapes: rectangles, rounded rectangles, circles and lines, with a fill colour (the
// object's fill) and a stroke colour and width. Shapes are drawn, never loaded.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/display/display_object.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// What every shape has beyond a display object: its outline.
class Shape : public DisplayObject {
public:
    void setStrokeColor(double r, double g, double b, double a = 1) { stroke_ = Color::clamped(r, g, b, a); }
    const Color& strokeColor() const { return stroke_; }
    double strokeWidth = 0;

protected:
    explicit Shape(DisplayKind k) : DisplayObject(k) {}

private:
    Color stroke_;
};

// A picture over a rectangle whose brightness is the fill's opacity: white shows the fill, black
// hides it, and nothing of the rectangle is drawn outside the picture. Its centre is the
// rectangle's centre moved by (x, y); xScale and yScale size it (their signs do not mirror it).
// Only drawing follows the mask: touches still reach the whole rectangle.
struct PictureMask {
    BaseDir base = BaseDir::Resource;
    std::string path;
    std::filesystem::path file;  // resolved
    double width = 0, height = 0;  // the picture's size in content units
    double x = 0, y = 0, xScale = 1, yScale = 1;

    // The picture's box in the rectangle's own coordinates.
    Bounds box(const Bounds& rect) const;
};

class Rect : public Shape {
public:
    Rect(double w, double h) : Shape(DisplayKind::Rect), w_(w), h_(h) {}
    double width() const override { return w_; }
    double height() const override { return h_; }
    void setSize(double w, double h) { w_ = w, h_ = h; }

    // Set through Display::setMask; reset to take the mask off.
    std::optional<PictureMask> mask;

protected:
    Rect(DisplayKind k, double w, double h) : Shape(k), w_(w), h_(h) {}

private:
    double w_, h_;
};

class RoundedRect : public Rect {
public:
    RoundedRect(double w, double h, double radius) : Rect(DisplayKind::RoundedRect, w, h), cornerRadius(radius) {}
    double cornerRadius;
};

class Circle : public Shape {
public:
    explicit Circle(double r) : Shape(DisplayKind::Circle), radius(r) {}
    double radius;
    double width() const override { return 2 * radius; }
    double height() const override { return 2 * radius; }
    bool hitsLocal(Point p) const override;
};

// A polyline through points given in its own coordinates (the first one at the origin when
// made from two content points). Its box is that of the points; anchors do not move it.
class Line : public Shape {
public:
    explicit Line(std::vector<Point> pts) : Shape(DisplayKind::Line), points_(std::move(pts)) { strokeWidth = 1; }
    const std::vector<Point>& points() const { return points_; }
    void append(Point p) { points_.push_back(p); }
    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    Bounds localBounds() const override;

private:
    std::vector<Point> points_;
};

} // namespace eng
