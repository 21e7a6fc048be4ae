// Letterboxing: the 640 x 1136 content area scaled uniformly to fit an output (window or
// surface) and centred, with bars on the sides or at the top and bottom. Maps points both ways.
// Plain arithmetic; the renderer draws the bars, the window host maps the mouse with it.
#pragma once
#include "engine/core/geometry.h"

namespace eng {

constexpr double kContentWidth = 640;
constexpr double kContentHeight = 1136;

struct Letterbox {
    double scale = 1;
    double offsetX = 0, offsetY = 0;  // output position of the content's top-left corner

    static Letterbox fit(double outputWidth, double outputHeight, double contentWidth = kContentWidth,
                         double contentHeight = kContentHeight);

    Point toContent(Point output) const { return {(output.x - offsetX) / scale, (output.y - offsetY) / scale}; }
    Point toOutput(Point content) const { return {content.x * scale + offsetX, content.y * scale + offsetY}; }
    // Content coordinates -> output coordinates, as a transform to put after an object's own.
    Affine transform() const { return Affine{scale, 0, 0, scale, offsetX, offsetY}; }
};

} // namespace eng
