/*
 * Exercises the display helpers on a test host: scaling an object to cover an area, two debug
 * aids, and a gesture handler that drags with one finger and pinches with two. Touches are pushed
 * into the engine's input, and the clock is then advanced so that they reach the listeners. The
 * gesture tests compare the object's position and scale with the state that the handler reports.
 */
#include "game/modu/library_display.h"

#include "engine/core/error_route.h"
#include "engine/input/input.h"
#include "game/app.h"
#include "library_display_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using namespace game;

class LibraryDisplayAidsTest : public library_test::LibraryDisplayTest {
protected:
    // Moves the clock on by about a frame after each push, so the touch has been handled when the
    // caller checks. The id tells the fingers apart.
    void touch(eng::TouchPhase phase, int id, double x, double y) {
        host.engine().input().pushTouch(phase, id, x, y);
        host.advance(17);
    }
};

TEST_F(LibraryDisplayAidsTest, CoverScaling) {
    auto wide = host.engine().display().newRect({}, 0, 0, 200, 100);
    // The larger of the two ratios wins, so the area is covered in full: 100/200 and 100/100 give
    // 1 here, and the 50 by 200 rectangle below gets 100/50 = 2.
    qvscale(100, 100, wide);
    EXPECT_DOUBLE_EQ(wide->xScale, 1);  // its height fits, its width overflows
    auto small = host.engine().display().newRect({}, 0, 0, 50, 50);
    qvscale(100, 100, small);
    EXPECT_DOUBLE_EQ(small->xScale, 2);
    EXPECT_DOUBLE_EQ(small->yScale, 2);
    auto tall = host.engine().display().newRect({}, 0, 0, 50, 200);
    qvscale(100, 100, tall);
    EXPECT_DOUBLE_EQ(tall->xScale, 2);
    // A missing object and an area without width are refused with an error rather than scaled.
    EXPECT_THROW(qvscale(100, 100, {}), eng::ScriptError);
    EXPECT_THROW(qvscale(0, 100, small), eng::ScriptError);
}

TEST_F(LibraryDisplayAidsTest, DebugAids) {
    const auto values = nlohmann::json::parse(_qvCreateInvalidValue());
    ASSERT_EQ(values.size(), 10u);
    for (const auto& v : values) EXPECT_TRUE(v.get<double>() >= 0 && v.get<double>() < 1);

    int runs = 0;
    _qvCheckisBugFixed([&] { ++runs; }, 500);
    // Guards the index below, which would wrap around with fewer than three printed lines.
    ASSERT_GE(printed.size(), 3u);
    EXPECT_NE(printed[printed.size() - 3].find(std::string(50, '-')), std::string::npos);
    // 450 ms is short of the 500 ms delay and 550 ms is past it; the further second shows that the
    // action does not repeat.
    host.advance(450);
    EXPECT_EQ(runs, 0);
    host.advance(100);
    EXPECT_EQ(runs, 1);
    host.advance(1000);
    EXPECT_EQ(runs, 1);
}

TEST_F(LibraryDisplayAidsTest, DragStaysOnTheContentArea) {
    auto box = host.engine().display().newRect({}, 500, 500, 100, 100);
    box->addTouchListener(PinchAndMove::listener(box));
    // The drag would carry the box to 900, so x stops at the content width, while y follows by its
    // 20.
    host.drag(500, 500, 900, 520);
    EXPECT_DOUBLE_EQ(box->x, Settings::W);
    EXPECT_NEAR(box->y, 520, 1e-6);
}

TEST_F(LibraryDisplayAidsTest, PinchScalesAndLiftingEitherFingerEndsTheGesture) {
    auto box = host.engine().display().newRect({}, 320, 500, 300, 300);
    // Kept by the test so that its state can be read. The listener holds it by reference, so it
    // must live as long as touches arrive.
    PinchAndMove gesture(box);
    box->addTouchListener([&](const eng::TouchEvent& e) { return gesture.handle(e); });
    touch(eng::TouchPhase::Began, 0, 300, 500);
    touch(eng::TouchPhase::Began, 1, 400, 500);
    ASSERT_EQ(gesture.pinchDistance(), 100);
    // The fingers go from 100 to 150 apart, which makes the scale 150 / 100 = 1.5 on both axes.
    touch(eng::TouchPhase::Moved, 1, 450, 500);
    EXPECT_DOUBLE_EQ(box->xScale, 1.5);
    EXPECT_DOUBLE_EQ(box->yScale, 1.5);
    EXPECT_DOUBLE_EQ(box->x, 320);  // a pinch does not drag
    // One lifted finger clears the focus, both touches and the stored distance, not just its own
    // part.
    touch(eng::TouchPhase::Ended, 1, 450, 500);
    EXPECT_FALSE(gesture.hasFocus());
    EXPECT_EQ(gesture.touchCount(), 0u);
    EXPECT_FALSE(gesture.pinchDistance());
    touch(eng::TouchPhase::Moved, 0, 200, 500);  // the finger left down moves nothing now
    EXPECT_DOUBLE_EQ(box->x, 320);
    touch(eng::TouchPhase::Ended, 0, 200, 500);
}

} // namespace
