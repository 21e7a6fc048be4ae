// The aquarium's rules of play on the stage layer: the scroll filter, the staff's key window,
// the curtain and the lockers, the suit on the walking heroine, the shop without money, the
// climb and dive into the tank, and the tank's taps (shell, turtle, seaweeds) with the bar
// never needing a sixth slot.
#include "aquarium_world.h"

#include "game/app.h"
#include "game/views/tap_filter.h"

#include <gtest/gtest.h>

namespace {

using aquarium_test::kFrame;
using aquarium_test::World;
namespace key = aquarium_test::key;
namespace timer = aquarium_test::timer;

struct DragCase {
    const char* name;
    double by;        // the finger's travel to the left
    int moves;        // moves of the drag
    double scrolled;  // how far the view follows
};

class ScrollFilter : public ::testing::TestWithParam<DragCase> {};

TEST_P(ScrollFilter, SwallowsHorizontalMovesUnderFivePixels) {
    const auto& c = GetParam();
    World w;
    w.start();
    w.look(-400);
    const double y = 250;  // the tank's water, where nothing answers taps
    w.host->drag(400, y, 400 - c.by, y, c.moves * kFrame);
    EXPECT_DOUBLE_EQ(w.scrollX(), -400 - c.scrolled);
}

INSTANTIATE_TEST_SUITE_P(Drags, ScrollFilter,
                         ::testing::Values(DragCase{"fourPixels", 4, 1, 0}, DragCase{"fivePixels", 5, 1, 5},
                                           DragCase{"slowFour", 4, 4, 0}, DragCase{"thirtyInSteps", 30, 10, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AquariumStaff, TheKeyCanBeTakenOnlyWhileItShows) {
    World w;
    w.start();
    ASSERT_FALSE(w.state().canGet);
    w.tapOn(w.staff());  // before "can_look_key"
    EXPECT_FALSE(w.state().keyTaken);
    ASSERT_TRUE(w.waitForKey());
    ASSERT_TRUE(w.advanceUntil([&] { return !w.state().canGet; }, aquarium_test::kStaffLoop));  // "not_look_key"
    w.tapOn(w.staff());
    EXPECT_FALSE(w.state().keyTaken);
    EXPECT_EQ(w.slotOf("key"), -1);
    ASSERT_TRUE(w.takeKey());
    auto staff = w.layer().skelo(aquarium_test::skel::staffHaveKey);
    EXPECT_EQ(staff->skeleton().findSlot("staff/staff_key")->attachment(), nullptr);  // gone from the hand
    EXPECT_TRUE(staff->isAnimationStarted());
}

TEST(AquariumRoad, TheCurtainTheKeyTheLockerAndTheSuitReachTheTank) {
    World w;
    w.start();
    ASSERT_TRUE(w.openCurtain());
    ASSERT_TRUE(w.takeKey());
    ASSERT_TRUE(w.takeSuit());
    EXPECT_GE(w.slotOf("key"), 0);  // the key stays
    EXPECT_FALSE(w.layer().object(key::divingSet)->isVisible);
    ASSERT_TRUE(w.wearSuit());
    EXPECT_EQ(w.slotOf("suit"), -1);
    EXPECT_FALSE(w.layer().object(key::walkKanojo)->isVisible);
    EXPECT_TRUE(w.layer().object(key::scubaKanojo)->isVisible);
    ASSERT_TRUE(w.dive());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/6suizokukan.mp3");
    EXPECT_DOUBLE_EQ(w.scrollX(), -230);
    EXPECT_TRUE(w.layer().picture(key::swimKanojo, "swim_1b")->isVisible ||
                w.layer().picture(key::swimKanojo, "swim_1a")->isVisible);
    EXPECT_FALSE(w.aquarium()->tapFilter()->isBlocking());
}

} // namespace
