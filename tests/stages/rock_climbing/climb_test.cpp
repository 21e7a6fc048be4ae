// The climb: the cycle table's moves, the camera it brings, the grace before the first cycle
// (longer on a retry), and no cycle while a pause holds the climb.
#include "cliff_world.h"

#include "game/stages/rock_climbing/climb_kanojo.h"

#include <gtest/gtest.h>

namespace {

using cliff_test::World;
using game::rock_climbing::cycleMove;

struct CameraCase {
    int after;
    double x, y;
};

class CliffCamera : public ::testing::TestWithParam<CameraCase> {};

// With nothing else moving it, the camera's place after a cycle is the start plus every move.
TEST_P(CliffCamera, TheCycleTableBringsTheCameraWhereTheCliffNeedsIt) {
    const auto& c = GetParam();
    double x = 0, y = -3700;
    for (int i = 1; i <= c.after; ++i) {
        x += cycleMove(i).cameraX;
        y += cycleMove(i).cameraY;
    }
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Cliff, CliffCamera,
                         ::testing::Values(CameraCase{4, 0, -2860}, CameraCase{7, 0, -2410}, CameraCase{19, -623, -750},
                                           CameraCase{23, -623, -150}));

TEST(CliffClimb, ARetryMovesTheClimbTwoSecondsAfterTheShowAndPlayOneSecondAfter) {
    World w;
    w.retry();
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_EQ(w.camera().y, -3700);
    w.advance(1900);
    EXPECT_FALSE(w.cliff()->skelo("climbing")->isAnimationStarted());
    w.advance(200);
    EXPECT_TRUE(w.cliff()->skelo("climbing")->isAnimationStarted());
    ASSERT_TRUE(w.climbTo(1));
    EXPECT_EQ(w.camera().y, -3700 + 210);
}

struct PauseCase {
    const char* name;
    const char* open;
    const char* close;
};

class CliffClimbPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(CliffClimbPause, NoCycleEndsWhileAPopupHoldsTheScene) {
    const auto& c = GetParam();
    World w;
    w.retry();
    ASSERT_TRUE(w.climbTo(1));
    ASSERT_TRUE(w.tapImage(c.open));
    const int held = w.cycles();
    w.advance(10000);
    EXPECT_EQ(w.cycles(), held);
    EXPECT_FALSE(w.cliff()->ending());
    ASSERT_TRUE(w.tapImage(c.close));
    EXPECT_EQ(w.cliff()->pauseCount, 0);
    ASSERT_TRUE(w.climbTo(held + 1));
}

INSTANTIATE_TEST_SUITE_P(Cliff, CliffClimbPause,
                         ::testing::Values(PauseCase{"Menu", "ui/stage/menu.png", "ui/menu/close.png"},
                                           PauseCase{"Hint", "ui/stage/hint.png", "ui/hint/close.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu open, the resume interstitial's pause on top of it and then its advert closed: the
// climb stays held until the menu closes too.
TEST(CliffClimbPause, TheMenuAndTheResumeInterstitialNeedTwoResumes) {
    World w;
    w.start();
    ASSERT_TRUE(w.climbTo(1));
    ASSERT_TRUE(w.tapImage("ui/stage/menu.png"));
    auto& scene = *w.cliff();
    scene.pauseAnimation();  // the app back from the background: the interstitial's pause
    EXPECT_EQ(scene.pauseCount, 2);
    scene.resumeAnimation();  // its advert closed
    const int held = w.cycles();
    w.advance(5000);
    EXPECT_EQ(w.cycles(), held);
    ASSERT_TRUE(w.tapImage("ui/menu/close.png"));
    EXPECT_EQ(scene.pauseCount, 0);
    ASSERT_TRUE(w.climbTo(held + 1));
}

} // namespace
