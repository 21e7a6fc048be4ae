/*
 * Checks that frame starts, at 60 a second, do not drift and that a virtual clock stands still
 * until advanced.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

TEST(Clock, FrameStartsStayExactOverLongRuns) {
    EXPECT_EQ(eng::frameStart(0), 0);
    EXPECT_EQ(eng::frameStart(1), 16666);
    // Adding 16666 sixty times would give only 999960.
    EXPECT_EQ(eng::frameStart(60), 1000000);
    EXPECT_EQ(eng::frameStart(60 * 3600), 3600LL * 1000000);
}

TEST(Clock, VirtualClockMovesOnlyWhenTold) {
    eng::VirtualClock c;
    EXPECT_EQ(c.now(), 0);
    c.advanceBy(250);
    c.advanceBy(750);
    EXPECT_EQ(c.now(), 1000);
}
