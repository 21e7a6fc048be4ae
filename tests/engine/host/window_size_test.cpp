// The window's opening size for a few displays: the content's shape, as large as fits in 90%
// of the usable area, whichever side limits it.
#include "engine/host/window_size.h"
#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

TEST(WindowSize, LargestContentShapeWithinMostOfTheUsableArea) {
    struct Case {
        int usableWidth, usableHeight;
        WindowSize expected;
    };
    const Case cases[] = {
        {1920, 1040, {527, 935}},   // full HD less a panel: the height limits
        {1366, 728, {369, 654}},    // a small laptop
        {3840, 2110, {1069, 1897}}, // 4K: larger than the content itself
        {800, 2000, {720, 1278}},   // a tall display: the width limits
        {10, 10, {5, 8}},
        {0, 0, {1, 1}},             // never empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usableWidth) + "x" + std::to_string(c.usableHeight));
        const WindowSize s = fitWindow(c.usableWidth, c.usableHeight, kContentWidth, kContentHeight);
        EXPECT_EQ(s, c.expected);
        if (c.usableWidth < 100) continue;
        EXPECT_LE(s.width, c.usableWidth * kWindowShareOfDisplay);
        EXPECT_LE(s.height, c.usableHeight * kWindowShareOfDisplay);
        // One side takes (nearly) all it may; the shape is the content's to a pixel.
        const bool widthFull = s.width + 1 >= c.usableWidth * kWindowShareOfDisplay;
        const bool heightFull = s.height + 3 >= c.usableHeight * kWindowShareOfDisplay;
        EXPECT_TRUE(widthFull || heightFull);
        EXPECT_NEAR(s.height, s.width * kContentHeight / kContentWidth, 1.0);
    }
}
