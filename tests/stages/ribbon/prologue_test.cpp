// The park's prologue: its skeleton under an always visible skip, then the black fade into
// play, once, whether it plays to its end or is skipped at any moment; the menu holding it
// still; a retry that never shows it; a hide during the fade that starts no play.
#include "park_world.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <gtest/gtest.h>

namespace {

using park_test::kFrame;
using park_test::World;

// The fade length is the time the black cover takes to close, and play starts once it is closed.
// From the start of the prologue that makes 8000 + 500 = 8500 ms.
constexpr double kPrologueLength = 8000, kFadeIn = 500;

// At 8450 ms play must not have started, and it must start within the next 8 frames. The count of
// shows is read again 3 s later to catch a second start.
TEST(ParkPrologue, PlaysItsAnimationThenFadesIntoPlay) {
    World w;
    w.play();
    EXPECT_TRUE(w.skipShown());
    EXPECT_TRUE(w.park()->prologue()->layer()->isVisible);
    EXPECT_FALSE(w.park()->itemList()->group()->isVisible);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/15dounyu1.mp3");
    EXPECT_TRUE(w.layer().skelo(game::ribbon::skel::sky)->isAnimationStarted());
    w.advance(kPrologueLength + kFadeIn - 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 0);
    ASSERT_TRUE(w.advanceUntil([&] { return w.layer().shows() == 1; }, 8 * kFrame));
    EXPECT_FALSE(w.skipShown());
    EXPECT_FALSE(w.park()->prologue()->layer()->isVisible);
    EXPECT_TRUE(w.park()->itemList()->group()->isVisible);
    w.advance(3000);
    EXPECT_EQ(w.layer().shows(), 1);
}

class ParkPrologueSkip : public ::testing::TestWithParam<double> {};

// The parameter is the time of the skip. The latest one falls 2 frames before the animation's own
// end, so that end would come during the fade. The long wait afterwards passes the natural end in
// each case, and the count must still be 1.
TEST_P(ParkPrologueSkip, ReachesPlayOnce) {
    World w;
    w.play();
    w.advance(GetParam());
    ASSERT_TRUE(w.tapSkip());
    w.advance(kFadeIn + 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.layer().skelo(game::ribbon::skel::prologue)->isAnimationStarted());
    w.advance(kPrologueLength + 2000);
    EXPECT_EQ(w.layer().shows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Park, ParkPrologueSkip, ::testing::Values(World::kSettle, 1000.0, 4000.0, kPrologueLength - 2 * kFrame));

// The cover is one extra child of the front layer. It is still there a frame after closing, and is
// removed after a further 100 ms and a fade-out of 500 ms.
TEST(ParkPrologue, TheBlackCoverGoesOnceItHasFadedOut) {
    World w;
    w.play();
    w.advance(World::kSettle);
    const auto before = w.park()->frontLayer()->children().size();
    ASSERT_TRUE(w.tapSkip());
    w.advance(kFadeIn + kFrame);
    EXPECT_EQ(w.park()->frontLayer()->children().size(), before + 1);
    w.advance(100 + kFadeIn + 3 * kFrame);
    EXPECT_EQ(w.park()->frontLayer()->children().size(), before);
}

// Only 7000 ms of the animation are left when the menu opens, so waiting 10000 ms would have
// reached play if the menu did not hold it.
TEST(ParkPrologue, TheMenuHoldsTheAnimationUntilItCloses) {
    World w;
    w.play();
    w.advance(1000);
    ASSERT_TRUE(w.tapImage("ui/stage/menu.png"));
    EXPECT_FALSE(w.layer().skelo(game::ribbon::skel::prologue)->isAnimationStarted());
    w.advance(kPrologueLength + 2000);
    EXPECT_EQ(w.layer().shows(), 0);
    ASSERT_TRUE(w.tapImage("ui/menu/close.png"));
    EXPECT_TRUE(w.layer().skelo(game::ribbon::skel::prologue)->isAnimationStarted());
}

// Play is about 2.5 s old when the menu opens, so 3 s later the flower's first window, which ends
// at 3000 ms, has passed. If the menu held the timers, the flower could still be picked here.
TEST(ParkPrologue, PlayIsNeverPausedByTheMenu) {
    World w;
    w.playPark();
    ASSERT_TRUE(w.tapImage("ui/stage/menu.png"));
    w.advance(3000 + kFrame);
    EXPECT_TRUE(w.layer().group(game::ribbon::key::ojisan)["ojisan_1"]->isVisible);
    EXPECT_FALSE(w.layer().tapArea("flower1")->isHitTestable);
}

TEST(ParkPrologue, ARetryStartsPlayAtOnceWithThePrologueUnseen) {
    World w;
    w.retry();
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.park()->prologue()->layer()->isVisible);
    EXPECT_FALSE(w.skipShown());
}

// The scene is left 200 ms into the 500 ms fade. The 2000 ms that follow cover the remaining 300
// ms, so a callback that outlived the hide would have started the play music by then.
TEST(ParkPrologue, AHideDuringTheFadeStartsNoPlay) {
    World w;
    w.play();
    w.advance(500);
    ASSERT_TRUE(w.tapSkip());
    w.advance(200);
    w.composer().gotoScene(World::kCollection);
    w.advance(2000);
    EXPECT_NE(w.current(), w.sceneName());
    EXPECT_NE(w.host->app().sound.bgmFile(), "audio/bgm/1normal.mp3");
}

} // namespace
