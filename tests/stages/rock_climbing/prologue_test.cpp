// The cliff's prologue hands over to play once, whether it runs out or is skipped at any moment;
// a retry starts play without it.
#include "cliff_world.h"

#include "game/app.h"
#include "game/stages/rock_climbing/prologue_layer.h"

#include <gtest/gtest.h>

namespace {

using cliff_test::kFrame;
using cliff_test::kPrologue;
using cliff_test::World;

TEST(CliffPrologue, RunsOutThenPlayStartsWithoutATap) {
    World w;
    w.play();
    w.advance(World::kSettle);
    EXPECT_TRUE(w.skipShown());
    EXPECT_FALSE(w.cliff()->itemList()->group()->isVisible);
    EXPECT_TRUE(w.cliff()->menuList()->group()->isVisible);
    EXPECT_EQ(w.layer().shows(), 0);
    w.advance(kPrologue);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.skipShown());
    EXPECT_TRUE(w.cliff()->itemList()->group()->isVisible);
    EXPECT_EQ(w.app().sound.bgmFile(), w.app().settings.AudioDir + "bgm/13rock_climbing.mp3");
    w.advance(kPrologue);
    EXPECT_EQ(w.layer().shows(), 1);
}

class CliffPrologueSkip : public ::testing::TestWithParam<double> {};

TEST_P(CliffPrologueSkip, ASkipAtAnyMomentStartsPlayOnce) {
    World w;
    w.play();
    w.advance(GetParam());
    ASSERT_TRUE(w.tapSkip());
    w.advance(kFrame);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.cliff()->skelo("opening")->isAnimationStarted());
    w.advance(kPrologue + 2000);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_GE(w.cycles(), 1);  // the climb began a second after the skip
}

INSTANTIATE_TEST_SUITE_P(Cliff, CliffPrologueSkip, ::testing::Values(World::kSettle, 2000.0, kPrologue - 3 * kFrame));

TEST(CliffPrologue, ARetryStartsPlayWithoutIt) {
    World w;
    w.retry();
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.cliff()->skelo("opening")->isAnimationStarted());
    EXPECT_FALSE(w.cliff()->views()["prologueLayer"]->isVisible);
}

// The climbing skeleton lies in the stage's own layer from its loading on: a visit left during
// the prologue leaves nothing of it in the display's root.
TEST(CliffPrologue, LeavingDuringItLeavesNothingBehindInTheDisplay) {
    World w;
    auto root = w.host->engine().root();
    auto visitAndLeave = [&] {
        w.play();
        w.advance(2000);
        EXPECT_EQ(w.layer().shows(), 0);
        EXPECT_NE(w.cliff()->skelo("climbing")->group()->parent(), root.get());
        w.composer().gotoScene(World::kCollection);
        w.advance(1000);
        return root->numChildren();
    };
    const auto afterOne = visitAndLeave();
    EXPECT_EQ(visitAndLeave(), afterOne) << "a second visit left more behind";
}

} // namespace
