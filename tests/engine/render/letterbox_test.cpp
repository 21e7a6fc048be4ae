// Letterbox arithmetic: scale, bars and mapping both ways for tall, wide and exact windows.
#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(Letterbox, FitsContentAndMapsPoints) {
    struct Case {
        double w, h, scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {640, 1136, 1, 0, 0},
        {320, 568, 0.5, 0, 0},
        {1280, 1136, 1, 320, 0},      // wide: bars left and right
        {640, 2272, 1, 0, 568},       // tall: bars top and bottom
        {213, 379, 213.0 / 640, 0, (379 - 1136 * 213.0 / 640) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        Letterbox lb = Letterbox::fit(c.w, c.h);
        EXPECT_DOUBLE_EQ(lb.scale, c.scale);
        EXPECT_NEAR(lb.offsetX, c.offsetX, 1e-9);
        EXPECT_NEAR(lb.offsetY, c.offsetY, 1e-9);
        Point centre = lb.toContent({c.w / 2, c.h / 2});
        EXPECT_NEAR(centre.x, 320, 1e-9);
        EXPECT_NEAR(centre.y, 568, 1e-9);
        Point back = lb.toContent(lb.toOutput({17, 1001}));
        EXPECT_NEAR(back.x, 17, 1e-9);
        EXPECT_NEAR(back.y, 1001, 1e-9);
    }
    EXPECT_DOUBLE_EQ(Letterbox::fit(0, 100).scale, 1);  // a window with no size maps nothing away
}
