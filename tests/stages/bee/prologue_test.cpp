// The prologue of the bee stage: two openings one after the other, held by the menu, and play
// reached once, whether the prologue runs out or is skipped at any moment.
#include "bee_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/shell/shell.h"

#include <gtest/gtest.h>

namespace {

using bee_test::kFrame;
using bee_test::World;

constexpr double kOpening = 6000;  // each part
constexpr double kSkipFade = 500;

// Play under way once: the stage's music, the garden shown, one first bee, no skip button.
void expectPlayOnce(World& w) {
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_EQ(w.app().sound.bgmFile(), "audio/bgm/12hachi.mp3");
    EXPECT_TRUE(w.scene()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());
    ASSERT_NE(w.scene()->prologue(), nullptr);
    EXPECT_FALSE(w.scene()->prologue()->layer()->isVisible);
}

TEST(BeePrologue, BothOpeningsPlayInTurnAndPlayStartsWhenTheSecondCompletes) {
    World w;
    w.play();
    auto* p = w.scene()->prologue();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(w.skipShown());  // on the first play too
    EXPECT_EQ(w.app().sound.bgmFile(), "audio/bgm/16sippai.mp3");
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.layer().layer()->isVisible);
    EXPECT_TRUE(p->opening(1)->isAnimationStarted());
    w.advance(kOpening + 50);
    EXPECT_EQ(p->currentAnimation(), 2);
    EXPECT_TRUE(p->opening(2)->isAnimationStarted());
    w.advance(200);  // the quick black fade has hidden the first part
    EXPECT_FALSE(p->opening(1)->isAnimationStarted());
    EXPECT_EQ(w.layer().shows(), 0);
    w.advance(kOpening);
    expectPlayOnce(w);
    EXPECT_FALSE(p->opening(2)->isAnimationStarted());
    EXPECT_EQ(w.bees().bees().size(), 1u);
}

TEST(BeePrologue, TheMenuHoldsTheOpeningThatPlaysAndItGoesOnWhereItStopped) {
    World w;
    w.play();
    w.advance(kOpening + 1000);  // in the second part
    auto* p = w.scene()->prologue();
    ASSERT_EQ(p->currentAnimation(), 2);
    w.advance(World::kSettle);
    ASSERT_TRUE(w.tapImage("ui/stage/menu.png"));
    EXPECT_FALSE(p->opening(2)->isAnimationStarted());
    w.advance(10000);
    EXPECT_EQ(w.layer().shows(), 0);
    ASSERT_TRUE(w.tapImage("ui/menu/close.png"));
    EXPECT_TRUE(p->opening(2)->isAnimationStarted());
    w.advance(kOpening - 1000 - World::kSettle - 200);
    EXPECT_EQ(w.layer().shows(), 0);
    w.advance(400);
    expectPlayOnce(w);
}

// A skip at any moment of the prologue: black in 500 ms, then play, once.
class BeePrologueSkip : public ::testing::TestWithParam<double> {};

TEST_P(BeePrologueSkip, EndsThroughABlackFadeIntoPlayOnce) {
    World w;
    w.play();
    w.advance(GetParam());
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    EXPECT_FALSE(w.scene()->prologue()->opening(1)->isAnimationStarted());
    EXPECT_FALSE(w.scene()->prologue()->opening(2)->isAnimationStarted());
    w.advance(kSkipFade - 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 0);
    w.advance(6 * kFrame);
    expectPlayOnce(w);
    w.advance(2 * kOpening);  // nothing of the prologue starts play again
    EXPECT_EQ(w.layer().shows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bee, BeePrologueSkip, ::testing::Values(World::kSettle, kOpening - 30, kOpening + 50, 9000.0, 2 * kOpening - 60),
                         [](const auto& info) { return "At" + std::to_string(static_cast<int>(info.param)); });

TEST(BeeEntry, ARetryGoesStraightToTheBeesWithoutThePrologue) {
    World w;
    w.retry();
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_FALSE(w.scene()->views().count("prologueLayer"));
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_EQ(w.app().sound.bgmFile(), "audio/bgm/12hachi.mp3");
    EXPECT_FALSE(w.skipShown());
    EXPECT_EQ(w.bees().bees().size(), 1u);  // the first bee comes at once
    // The sky drifts in every entry.
    auto cloud = w.scene()->sky()->cloud();
    const double x = cloud->x;
    w.advance(1000);
    EXPECT_GT(cloud->x, x);
    // The idle interstitial stays off while the garden is shown.
    auto& idle = *w.app().shell().idleInterstitial;
    EXPECT_TRUE(idle.isOff());
    w.app().shell().sceneChange.gotoScene(World::kCollection);  // a screen that leaves it alone
    w.advance(World::kSettle + 400);
    EXPECT_FALSE(idle.isOff());
}

} // namespace
