/*
 * Drives a spinner through start, stop and removal on the fixture's virtual clock, so each
 * rotation follows from the milliseconds passed to engine.advance.
 */
#include "engine/widget/spinner.h"

#include "widget_fixture.h"

namespace {

using SpinnerTest = WidgetTest;

TEST_F(SpinnerTest, TurnsAMarkAStepWhileStartedAndHoldsWhenStopped) {
    auto s = eng::Spinner::create(engine, {}, {.x = 100, .y = 200, .width = 30, .height = 30});
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->x, 100);
    EXPECT_EQ(s->numChildren(), static_cast<std::size_t>(eng::Spinner::kMarks));
    EXPECT_LE(s->localBounds().width(), 30 + 1e-6);  // inside its box
    engine.advance(500);
    EXPECT_DOUBLE_EQ(s->rotation, 0);  // not started yet
    ASSERT_TRUE(s->start());
    EXPECT_TRUE(s->start());  // already turning: no second timer
    // A turn of twelve 30 degree steps takes about a second, and the extra 5 ms keep the last step
    // clear of rounding. The next 250 ms hold three steps, 3 * 30 = 90.
    engine.advance(1005);
    EXPECT_NEAR(s->rotation, 0, 1e-6);  // twelve steps: a whole turn
    engine.advance(250);
    EXPECT_NEAR(s->rotation, 90, 1e-6);
    s->stop();
    EXPECT_FALSE(s->isSpinning());
    engine.advance(500);
    EXPECT_NEAR(s->rotation, 90, 1e-6);
}

TEST_F(SpinnerTest, ARemovedSpinnerCannotStartAndItsTimerEnds) {
    auto s = eng::Spinner::create(engine, {}, {});
    s->start();
    // s reads as empty once the engine has advanced, so start is called through raw before that.
    auto* raw = s.get();
    raw->removeSelf();
    EXPECT_FALSE(raw->start());
    engine.advance(200);
    EXPECT_FALSE(s);
    EXPECT_EQ(engine.timers().count(), 0u);
}

} // namespace
