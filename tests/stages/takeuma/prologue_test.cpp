// The prologue of takeuma (8 s of skeleton and a 500 ms fade), then the heroine's entrance
// that scrolls the park to its left screen and the survey tutorial: play is reached once,
// whether the prologue ends or is skipped at any moment.
#include "takeuma_world.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <gtest/gtest.h>

namespace {

using takeuma_test::kFrame;
using takeuma_test::World;

constexpr double kProloguePlays = 8000, kFade = 500, kEntrance = 3000;

TEST(TakeumaPrologue, PlaysThenTheEntranceScrollsToTheTreeAndTheSurveyOpens) {
    World w;
    w.play();
    ASSERT_NE(w.scene()->prologue(), nullptr);
    EXPECT_TRUE(w.skipShown());
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/15dounyu1.mp3");
    w.advance(kProloguePlays - 200);
    EXPECT_EQ(w.layer().shows(), 0);
    w.advance(200 + kFade + 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.scene()->prologue()->layer()->isVisible);
    EXPECT_FALSE(w.skipShown());
    EXPECT_EQ(w.contentX(), -game::kit::W);  // the right screen
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/1normal.mp3");
    w.advance(kEntrance + 500);
    EXPECT_EQ(w.contentX(), 0);
    EXPECT_TRUE(w.sees("ui/tutorial/popup1.png"));
    EXPECT_FALSE(w.layer().group("彼女アニメレイヤー")->isVisible);
}

class TakeumaPrologueSkip : public ::testing::TestWithParam<double> {};

TEST_P(TakeumaPrologueSkip, ReachesPlayOnce) {
    const double at = GetParam();
    World w;
    w.stage().tutorial.clear("survey");
    w.play();
    w.advance(at);
    // The button stays up through the fade, where it does nothing more.
    EXPECT_TRUE(w.tapSkip());
    w.advance(kProloguePlays + kFade + 200);
    EXPECT_EQ(w.layer().shows(), 1);
    w.scene()->pauseAnimation();
    w.scene()->resumeAnimation();
    w.advance(10000);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.scene()->prologue()->skeleton()->isAnimationStarted());
}

INSTANTIATE_TEST_SUITE_P(Takeuma, TakeumaPrologueSkip, ::testing::Values(World::kSettle, 3000.0, 7900.0, 8200.0),
                         [](const auto& info) { return "At" + std::to_string(static_cast<int>(info.param)); });

TEST(TakeumaPrologue, TheMenuHoldsThePrologueAndPlayIsNotHeldByIt) {
    World w;
    w.play();
    w.advance(2000);
    ASSERT_TRUE(w.tapImage("ui/stage/menu.png"));
    w.advance(20000);
    EXPECT_EQ(w.layer().shows(), 0);
    ASSERT_TRUE(w.tapImage("ui/menu/close.png"));
    w.advance(kProloguePlays - 2000 + kFade + 500);
    EXPECT_EQ(w.layer().shows(), 1);
}

} // namespace
