// The cliff's puzzles that decide endings 1 and 4: the woodpecker's insect fed to the chick
// (which spares her the flock at cycle 7), the three eggs taken from the rock, the man's pocket
// and the tree (by the magic hand) and brought to the nest before cycle 23.
#include "cliff_world.h"

#include <gtest/gtest.h>

#include <string>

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

// Egg n's picture in the nest, seen.
bool inNest(World& w, int n) { return w.host->seesPicture("su_ni_tamago/tamago" + std::to_string(n) + ".png"); }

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
    EXPECT_FALSE(inNest(w, 1) || inNest(w, 2) || inNest(w, 3));
    ASSERT_TRUE(w.give("tamago2", World::kNest));
    EXPECT_EQ(w.layer().tamagoCounter, 1);
    // Each egg shows in the nest by its own number, whatever the order they come in.
    EXPECT_TRUE(inNest(w, 2));
    EXPECT_FALSE(inNest(w, 1));
    ASSERT_TRUE(w.give("tamago1", World::kNest));
    EXPECT_TRUE(inNest(w, 1));
    EXPECT_TRUE(inNest(w, 2));
    EXPECT_FALSE(inNest(w, 3));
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

TEST(CliffEggs, TwoEggsInTheNestLeaveTheCliffPlayingUntilTheStoneTakesHer) {
    World w;
    w.start();
    ASSERT_TRUE(w.take("tamago1"));
    ASSERT_TRUE(w.take("tamago2"));
    ASSERT_TRUE(w.feedChick());
    ASSERT_TRUE(w.climbTo(19));
    ASSERT_TRUE(w.give("tamago1", World::kNest));
    ASSERT_TRUE(w.give("tamago2", World::kNest));
    EXPECT_EQ(w.layer().tamagoCounter, 2);
    EXPECT_FALSE(w.cliff()->ending());
    EXPECT_FALSE(w.layer().isClear);
    // 2000 ms at the nest, the grace, then she climbs on with the bars still hers.
    ASSERT_TRUE(w.climbTo(20));
    EXPECT_FALSE(w.cliff()->ending());
    EXPECT_TRUE(w.cliff()->itemList()->group()->isVisible);
    EXPECT_TRUE(inNest(w, 1) && inNest(w, 2));
    ASSERT_TRUE(w.advanceUntil([&] { return w.cliff()->ending().has_value(); }, 20000));
    EXPECT_EQ(w.cycles(), 23);
    EXPECT_EQ(w.cliff()->ending(), 4);
}

// The magic hand's area lies beside the open bag, 54 left of its picture and 28 down.
TEST(CliffBag, TheMagicHandIsTakenLeftOfTheOpenBagAndNotRightOfIt) {
    struct Case {
        double dx;
        bool takes;
    };
    for (const Case c : {Case{-54, true}, Case{54, false}}) {
        SCOPED_TRACE(c.dx);
        World w;
        w.start();
        w.advance(1000);  // the bag opened
        auto bag = w.layer().picture("彼女のカバン", "3_kaban_open");
        ASSERT_TRUE(bag->isVisible);
        const auto g = w.layer().group("彼女のカバン").group();
        w.tapCliff({g->x + bag->x + c.dx, g->y + bag->y + 28});
        EXPECT_EQ(w.closeItemPopup(), c.takes);
        EXPECT_EQ(w.slotOf("magicHand") >= 0, c.takes);
    }
}

} // namespace
