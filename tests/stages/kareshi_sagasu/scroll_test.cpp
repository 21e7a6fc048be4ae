// The house's view stays locked on the bottom floor until a downward drag of more than 200;
// then it glides 100 up and scrolls freely. Taps reach the house beneath the unlocking strip.
#include "house_world.h"

#include "game/stages/kareshi_sagasu/house_art.h"

#include <gtest/gtest.h>

namespace {

using house_test::kFrame;
using house_test::World;
using namespace game::kareshi_sagasu;

struct DragCase {
    const char* name;
    double dx, dy;
    bool unlocks;
};

class UnlockingDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(UnlockingDrag, UnlocksOnlyAfterMoreThan200Down) {
    const auto& c = GetParam();
    World w;
    w.playHouse();
    w.host->drag(320, 400, 320 + c.dx, 400 + c.dy, 300);
    EXPECT_EQ(w.layer().scrollUnlocked(), c.unlocks);
    EXPECT_EQ(w.layer().scrollView()->isLocked("vertical"), !c.unlocks);
    w.advance(200 + 2 * kFrame);
    EXPECT_DOUBLE_EQ(w.offsetY(), c.unlocks ? kFloorOffset + 100 : kFloorOffset);
}

INSTANTIATE_TEST_SUITE_P(House, UnlockingDrag,
                         ::testing::Values(DragCase{"exactly200", 0, 200, false}, DragCase{"down201", 0, 201, true},
                                           DragCase{"up", 0, -400, false}, DragCase{"sideways", 400, 0, false},
                                           DragCase{"diagonalDown", 150, 250, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scroll, AfterTheUnlockASecondDragScrollsTheViewItself) {
    World w;
    w.playHouse();
    w.host->drag(320, 300, 320, 600, 300);
    w.advance(300);
    const double glided = w.offsetY();
    w.host->drag(320, 300, 320, 700, 300);
    w.advance(100);
    EXPECT_GT(w.offsetY(), glided + 300);
    w.host->drag(320, 700, 320, 100, 300);  // back down, past the floor: it stops at the floor
    w.advance(100);
    EXPECT_DOUBLE_EQ(w.offsetY(), kFloorOffset);
}

TEST(Scroll, ATapOnTheLockedViewReachesTheHouseBeneathTheStrip) {
    World w;
    w.playHouse();
    ASSERT_FALSE(w.layer().scrollUnlocked());
    ASSERT_TRUE(w.tapArea("kabeShippaiTana"));
    EXPECT_TRUE(w.flags().posterDropped);
}

} // namespace
