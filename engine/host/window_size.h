// The window's opening size when the command line names none: the largest size of the
// content's shape that fits within most of the display's usable area (the desktop less its
// panels), so that the placeholder pictures' names can be read. Plain arithmetic.
#pragma once

namespace eng {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The share of the usable width and height the window may take.
constexpr double kWindowShareOfDisplay = 0.9;

// Never smaller than 1 x 1. contentWidth and contentHeight give the shape.
WindowSize fitWindow(int usableWidth, int usableHeight, double contentWidth, double contentHeight,
                     double share = kWindowShareOfDisplay);

} // namespace eng
