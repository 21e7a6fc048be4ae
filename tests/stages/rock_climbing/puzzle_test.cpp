// The cliff's puzzles that decide endings 1 and 4: the woodpecker's insect fed to the chick
// (which spares her the flock at cycle 7), the three eggs taken from the rock, the man's pocket
// and the tree (by the magic hand) and brought to the nest before cycle 23.
#include "cliff_world.h"

#include <gtest/gtest.h>

namespace {

using namespace cliff_test;

constexpr double kStoneEnd = 5300, kClearAt = 2300;
constexpr double kLate = 10 * kFrame;

TEST(CliffChick, FedBeforeCycleSevenSheClimbsOnAndTheStoneTakesHerAtCycleTwentyThree) {
    World w;
    w.start();
    ASSERT_TRUE(w.feedChick());
    ASSERT_TRUE(w.climbTo(8));
    EXPECT_FALSE(w.cliff()->ending());
    ASSERT_TRUE(w.advanceUntil([&] { return w.cliff()->ending().has_value(); }, 40000));
    EXPECT_EQ(w.cycles(), 23);
    ASSERT_EQ(w.cliff()->ending(), 4);
    w.advance(100);
    EXPECT_EQ(w.camera().x, -500);
    EXPECT_EQ(w.camera().y, -400);
    w.advance(kStoneEnd + kBoroEnd - 100 - 2 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    w.advance(2 * kFrame + kLate);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 4}}));
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    EXPECT_TRUE(w.stage().isUnlockedEnding(4));
}

TEST(CliffInsect, TapsOnTheInsectBeforeTheWoodpeckerLeavesTakeNothing) {
    World w;
    w.start();
    w.tapCliff({140, 3960});
    EXPECT_EQ(w.slotOf("mushi"), -1);
    EXPECT_EQ(w.layer().nockCount, 1);  // the tap went on to the woodpecker
}

TEST(CliffEggs, ThreeEggsInTheNestClearTheStage) {
    World w;
    w.start();
    ASSERT_TRUE(w.take("tamago1"));
    ASSERT_TRUE(w.take("tamago2"));
    ASSERT_TRUE(w.take("magicHand"));
    ASSERT_TRUE(w.feedChick());
    ASSERT_TRUE(w.give("magicHand", World::kEgg3));
    EXPECT_EQ(w.slotOf("magicHand"), -1);
    w.advance(3100);
    ASSERT_TRUE(w.closeItemPopup());
    ASSERT_GE(w.slotOf("tamago3"), 0);
    ASSERT_TRUE(w.climbTo(19));
    EXPECT_EQ(w.camera().x, -623);
    EXPECT_EQ(w.camera().y, -750);
    ASSERT_TRUE(w.give("tamago2", World::kNest));
    EXPECT_EQ(w.layer().tamagoCounter, 1);
    ASSERT_TRUE(w.give("tamago1", World::kNest));
    ASSERT_TRUE(w.give("tamago3", World::kNest));
    ASSERT_EQ(w.cliff()->ending(), 1);
    // The bars go at the third egg: no retry from the menu can lose the clear.
    EXPECT_FALSE(w.cliff()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.cliff()->menuList()->group()->isVisible);
    EXPECT_EQ(w.camera().x, -639);
    EXPECT_EQ(w.camera().y, -460);
    w.advance(kClearAt + kLate);
    EXPECT_TRUE(w.cliff()->skelo("clearEnding")->isAnimationStarted());
    EXPECT_FALSE(w.layer().layer()->isVisible);
    w.advance(kClearEnd - 2 * kLate);
    EXPECT_EQ(w.overlay(), "");
    w.advance(3 * kLate);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "clear"}, {"ending", 1}}));
    EXPECT_TRUE(w.stage().isCleared());
    EXPECT_LT(w.cycles(), 23);
}

} // namespace
