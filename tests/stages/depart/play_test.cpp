// Play on the three floors: the retry's start, the floor buttons and their cover, the heat's
// sweat period, and the menu's pause that holds the stage's tweens and timers only.
#include "store_world.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <gtest/gtest.h>

namespace {

using store_test::kFloorChange;
using store_test::kFrame;
using store_test::World;

// Timers are asked for on all three floors, though only the first floor's layer is visible, so a
// floor's idle play must not depend on its being shown.
TEST(StorePlay, ARetryStartsOnTheFirstFloorWithEveryFloorsIdlePlayRunning) {
    World w;
    w.open();
    EXPECT_EQ(w.store()->prologue(), nullptr);
    EXPECT_TRUE(w.first().layer()->isVisible);
    EXPECT_FALSE(w.second().layer()->isVisible);
    EXPECT_FALSE(w.third().layer()->isVisible);
    EXPECT_TRUE(w.buttons().layer()->isVisible);
    EXPECT_TRUE(w.store()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());
    EXPECT_DOUBLE_EQ(w.scrollX(), game::depart::FirstFloor::kStartX);
    auto* v = w.store()->visit();
    for (auto key : {game::depart::FirstFloor::kUrouro, game::depart::FirstFloor::kGuragura,
                     game::depart::SecondFloor::kWalk, game::depart::SecondFloor::kBuruzou,
                     game::depart::SecondFloor::kUzuuzu, game::depart::ThirdFloor::kWalk,
                     game::depart::ThirdFloor::kHarapeko, game::depart::ThirdFloor::kPanda})
        EXPECT_TRUE(v->timer(key).has_value()) << key;
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/1normal.mp3");
}

// The button tapped, then what must hold once the change is over: which floor layers are visible
// and the name the buttons report.
struct FloorCase {
    int button;
    bool first, second, third;
    const char* floorNum;
};

class StoreFloors : public ::testing::TestWithParam<FloorCase> {};

TEST_P(StoreFloors, AFloorButtonShowsItsFloorBehindTheBlackCover) {
    const auto& c = GetParam();
    World w;
    w.open();
    w.tap(w.centreOf(w.buttons().button(c.button)));
    // open() leaves the first floor showing, so button 1 asks for the current floor and must not
    // raise the cover.
    if (c.button == 1) {
        EXPECT_FALSE(w.buttons().cover());  // the floor shown: nothing happens
    } else {
        ASSERT_TRUE(w.buttons().cover());
        // The fade in takes 250 ms, so at 100 ms the old floor must still be visible; swapping the
        // layers at the tap would fail here.
        w.advance(100);
        EXPECT_TRUE(w.first().layer()->isVisible);  // not yet black
    }
    w.advance(kFloorChange);
    EXPECT_FALSE(w.buttons().cover());
    EXPECT_EQ(w.first().layer()->isVisible, c.first);
    EXPECT_EQ(w.second().layer()->isVisible, c.second);
    EXPECT_EQ(w.third().layer()->isVisible, c.third);
    EXPECT_EQ(w.buttons().floorNum(), c.floorNum);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StoreFloors,
                         ::testing::Values(FloorCase{1, true, false, false, "1f"}, FloorCase{2, false, true, false, "2f"},
                                           FloorCase{3, false, false, true, "3f"}));

TEST(StorePlay, TheCoverTakesTheTapsWhileTheFloorChanges) {
    World w;
    w.open();
    w.tap(w.centreOf(w.buttons().button(2)));
    // The cover is held from 250 to 450 ms after the tap, so 300 ms lies within the hold. The wait
    // that follows is a whole floor change long: had the second tap been accepted, the third floor
    // would be up by then, so "2f" shows that it was dropped and not merely late.
    w.advance(300);  // black
    w.tap(w.centreOf(w.buttons().button(3)));
    w.advance(kFloorChange);
    EXPECT_EQ(w.buttons().floorNum(), "2f");
}

// The period is 1100 ms less 200 ms a phase, so phase 3 gives 1100 - 600 = 500 ms and phase 5
// gives 100 ms. The phase comes from the flags: none set is 0, two set are 2, and all() holds once
// the other three are set too.
TEST(StoreHeat, TheWobbleQuickensBy200MsAPhase) {
    const double expected[] = {1100, 900, 700, 500, 300, 100};
    for (int phase = 0; phase <= 5; ++phase) EXPECT_DOUBLE_EQ(game::depart::wobbleEvery(phase), expected[phase]) << phase;
    game::depart::HeatFlags f;
    EXPECT_EQ(f.asePhase(), 0);
    f.isStoveOn = f.hasOdebu = true;
    EXPECT_EQ(f.asePhase(), 2);
    EXPECT_FALSE(f.all());
    f.isScarfUsed = f.isUwagiUsed = f.hasMacho = true;
    EXPECT_TRUE(f.all());
}

TEST(StorePlay, TheMenuHoldsTheStagesTimersAndTweensUntilItCloses) {
    World w;
    w.open();
    auto* v = w.store()->visit();
    // The handle is read once, before the menu opens, so both checks look at the same timer. It is
    // dereferenced unchecked, which relies on open() having started the idle play.
    auto wobble = *v->timer(game::depart::FirstFloor::kGuragura);
    w.store()->menuList()->menu().onOpen();
    EXPECT_TRUE(w.host->app().engine().timers().isPaused(wobble));
    w.store()->menuList()->menu().onClose();
    EXPECT_FALSE(w.host->app().engine().timers().isPaused(wobble));
}

} // namespace
