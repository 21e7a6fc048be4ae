// The prologue of denchu: 18.5 s to the stage with no fade, or a skip at any moment through a
// 500 ms black fade; either way the stage starts once, with none of the prologue's timers, and
// the prologue's skip button stays up, out of reach, until the intro's end. A retry has no
// prologue.
#include "denchu_world.h"

#include "game/scenes/stage_visit.h"

#include <gtest/gtest.h>

namespace {

using denchu_test::World;
using game::denchu::PrologueLayer;
constexpr double kFrame = World::kFrame;
constexpr double kPrologue = 18500;

// The stage's show, with the intro's blocked taps and the prologue gone; after a skip, with none
// of the prologue's timers.
void expectStageStarted(World& w, bool skipped) {
    ASSERT_NE(w.scene()->stage(), nullptr);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_EQ(w.scene()->views().count("prologueLayer"), 0u);
    EXPECT_TRUE(w.tapsBlocked());
    if (!skipped) return;
    for (const char* key : {"次のシーンへ", PrologueLayer::kHearts, PrologueLayer::kRuns, PrologueLayer::kBoyfriendWalks})
        EXPECT_FALSE(w.scene()->visit()->timer(key)) << key;
}

TEST(DenchuPrologue, PlaysEighteenAndAHalfSecondsThenTheStageAtOnce) {
    World w;
    w.tutorialsSeen();
    w.play();
    ASSERT_NE(w.scene()->prologue(), nullptr);
    EXPECT_TRUE(w.skipShown());  // on the first play too
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    // Each step of the list waits from the frame its previous step ran in: up to a frame late each.
    w.advance(kPrologue - 3 * kFrame);
    EXPECT_NE(w.scene()->prologue(), nullptr);
    EXPECT_EQ(w.layer().shows(), 0);
    ASSERT_TRUE(w.advanceUntil([&] { return w.layer().shows() > 0; }, 12 * kFrame));
    expectStageStarted(w, false);
    // The prologue's button is still up, but the tap filter above it takes the tap.
    EXPECT_TRUE(w.skipShown());
    w.tapSkip();
    w.advance(World::kIntro - 500);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_TRUE(w.skipShown());
    w.advance(500 + 2 * kFrame);
    EXPECT_FALSE(w.skipShown());
    EXPECT_FALSE(w.tapsBlocked());
    EXPECT_TRUE(w.scene()->itemList()->group()->isVisible);
}

class PrologueSkip : public ::testing::TestWithParam<double> {};

TEST_P(PrologueSkip, ASkipAtAnyMomentStartsTheStageOnceAfterTheFade) {
    World w;
    w.tutorialsSeen();
    w.play();
    w.advance(GetParam());
    ASSERT_TRUE(w.tapSkip());
    w.advance(PrologueLayer::kSkipFade - 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 0);
    EXPECT_NE(w.scene()->prologue(), nullptr);
    w.advance(6 * kFrame);
    expectStageStarted(w, true);
    w.advance(kPrologue);
    EXPECT_EQ(w.layer().shows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Denchu, PrologueSkip, ::testing::Values(400.0, 5200.0, 12600.0, 18400.0),
                         [](const auto& info) { return "At" + std::to_string(static_cast<int>(info.param)) + "ms"; });

TEST(DenchuPrologue, ARetryGoesStraightToTheStageIntro) {
    World w;
    w.tutorialsSeen();
    w.retry();
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_TRUE(w.tapsBlocked());
    EXPECT_FALSE(w.skipShown());
    w.advance(World::kIntro + 2 * kFrame);
    EXPECT_FALSE(w.tapsBlocked());
}

} // namespace
