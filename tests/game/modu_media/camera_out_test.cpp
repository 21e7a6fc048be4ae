// cameraOut: a black cover masked by the iris picture, its opening placed from the options,
// shrunk in two closings with a hold between, then black, then gone with onComplete.
#include "game/views/animation.h"

#include "engine/display/shapes.h"
#include "game/app.h"
#include "media_fixture.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

namespace {

struct CameraOutTest : ::testing::Test {
    // The picture has to be in place before cameraOut runs; the last test uses a plain host to go
    // without it.
    CameraOutTest() { host.writeResource("images/common/camera.png", media_test::pngBytes(40, 40, 255, 255, 255)); }
    // The cover cameraOut put on top of the root.
    eng::Rect* cover() {
        // Gives null when the root is empty or its last child is not a rectangle, so the tests can
        // also ask whether a cover is still there.
        auto& root = *host.engine().root();
        return root.numChildren() ? dynamic_cast<eng::Rect*>(root.child(root.numChildren() - 1)) : nullptr;
    }
    test::TestHost host;
};

TEST_F(CameraOutTest, TheOpeningShrinksInTwoClosingsThenTheScreenIsBlackThenClear) {
    int completed = 0;
    host.app().animation.cameraOut({.onComplete = [&] { ++completed; }});
    eng::Rect* r = cover();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fillColor(), (eng::Color{0, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(r->width(), 640);
    EXPECT_DOUBLE_EQ(r->height(), 1136);
    ASSERT_TRUE(r->mask);
    EXPECT_EQ(r->mask->path, "images/common/camera.png");
    EXPECT_DOUBLE_EQ(r->mask->x, 0);
    EXPECT_DOUBLE_EQ(r->mask->xScale, 1);

    host.advance(20);
    EXPECT_NEAR(r->mask->xScale, 0.99, 0.015);
    host.advance(1500);
    EXPECT_DOUBLE_EQ(r->mask->xScale, 0.40) << "the first closing ends at 0.40";
    // Stops at 3580 ms, 20 ms short of the second closing. That one is due at 3000 + 0.6 * 1000 =
    // 3600 ms with the duration left at its default.
    host.advance(3600 - 1520 - 20);
    EXPECT_DOUBLE_EQ(r->mask->xScale, 0.40) << "held until 3000 ms + 0.6 x duration";
    // Waits for the mask to go, so that the 1500 ms of black are counted from that moment.
    ASSERT_TRUE(host.advanceUntil([&] { return !r->mask; }, 1000)) << "the second closing takes the mask off";
    EXPECT_EQ(completed, 0);
    host.advance(1400);
    EXPECT_EQ(cover(), r) << "black for 1500 ms";
    host.advance(200);
    // Only the pointer is compared, because the cover has been removed by now.
    EXPECT_NE(cover(), r);
    EXPECT_EQ(completed, 1);
}

TEST_F(CameraOutTest, TheOpeningsPlace) {
    struct Case {
        double x, y;
        bool negativeX, negativeY;
        // The expected offsets are distances from the screen's centre (320, 568): x 100 gives 220
        // and y 1000 gives 432, while x 500 gives 180 and y 100 gives 468. They come out positive
        // on either side of the centre; negativeX and negativeY alone turn the sign.
        double maskX, maskY;
    } cases[] = {
        {100, 1000, false, false, 220, 432},
        {500, 100, false, false, 180, 468},
        {100, 1000, true, false, -220, 432},
        {100, 1000, true, true, -220, -432},
    };
    for (const Case& c : cases) {
        // Each call adds another cover while the earlier ones are still running, and cover() reads
        // the newest because it is on top.
        host.app().animation.cameraOut({.x = c.x, .y = c.y, .negativeX = c.negativeX, .negativeY = c.negativeY});
        ASSERT_TRUE(cover() && cover()->mask);
        EXPECT_DOUBLE_EQ(cover()->mask->x, c.maskX);
        EXPECT_DOUBLE_EQ(cover()->mask->y, c.maskY);
    }
}

TEST(CameraOut, AMissingIrisPictureStillCoversAndEnds) {
    test::TestHost host;
    int completed = 0;
    auto group = host.engine().display().newGroup();
    host.app().animation.cameraOut({.group = group, .onComplete = [&] { ++completed; }, .duration = 100});
    // The cover goes into the given group instead of the root.
    ASSERT_EQ(group->numChildren(), 1u);
    // Long enough for both closings and the black hold, so the cover must be gone and completion
    // reported once.
    host.advance(6000);
    EXPECT_EQ(group->numChildren(), 0u);
    EXPECT_EQ(completed, 1);
}

} // namespace
