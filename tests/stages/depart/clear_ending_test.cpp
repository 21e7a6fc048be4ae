// Ending 1 from play: the five heat flags won on the three floors (the stove, the two
// companions, the jacket and the scarf), and the fitting that wins the fifth taps the mannequin,
// which is the clear; its result opens 10.6 s later and only then is the stage cleared.
#include "store_world.h"

#include "game/stages/depart/endings.h"

#include <gtest/gtest.h>

namespace {

using store_test::kFrame;
using store_test::World;
constexpr double kCompanionPopup = 3000 + 230 + 10 * kFrame;

// The rack pushed aside, the right cord plugged in, the stove switched on, its sneeze waited.
void stoveOn(World& w) {
    w.look(game::depart::FirstFloor::kStartX);
    ASSERT_TRUE(w.tapCentre(w.first().groups().object("右側の服")));
    w.tap(w.centreOf(w.first().rightCord()));
    w.advance(500 + 1000 + 4 * kFrame);
    EXPECT_DOUBLE_EQ(w.scrollX(), 0);
    ASSERT_TRUE(w.tapCentre(w.first().groups().object("ストーブ")));
    w.advance(3000 + 1300 + 4 * kFrame);
}

// Both companions won and the jacket and scarf in the bar (the snack kept); back on the first floor.
void companionsAndClothes(World& w) {
    ASSERT_TRUE(w.takeFirstTicket());
    ASSERT_TRUE(w.takeSecondTicket());
    ASSERT_TRUE(w.takeThirdTicket());
    ASSERT_TRUE(w.draw("ticket1", "danberu"));
    ASSERT_TRUE(w.draw("ticket2", "gekikara"));
    ASSERT_TRUE(w.draw("ticket3", "hamu"));
    ASSERT_TRUE(w.give("hamu", {470, 328}));
    w.advance(game::depart::ThirdFloor::kOdebuJoins + 2 * kFrame);
    EXPECT_EQ(w.overlay(), "overlays.depart_nakama_popup");
    w.advance(kCompanionPopup);
    EXPECT_TRUE(w.flags().hasOdebu);
    w.floor(2);
    ASSERT_TRUE(w.give("danberu", {426, 334}));
    w.advance(game::depart::SecondFloor::kMachoJoins + 2 * kFrame);
    w.advance(kCompanionPopup);
    EXPECT_TRUE(w.flags().hasMacho);
    ASSERT_TRUE(w.take(w.second().groups().object("上着")));
    ASSERT_TRUE(w.tapCentre(w.second().groups().object("ぶるぞう")));
    w.advance(800 + 2 * kFrame);
    ASSERT_TRUE(w.closeItemPopup());
    EXPECT_GE(w.slotOf("uwagi"), 0);
    EXPECT_GE(w.slotOf("scarf"), 0);
    EXPECT_GE(w.slotOf("gekikara"), 0);
    w.floor(1);
}

TEST(StoreClear, EveryFlagWonThenTheLastFittingTapsTheMannequinIntoTheClear) {
    World w;
    w.open();
    stoveOn(w);
    EXPECT_TRUE(w.flags().isStoveOn);
    EXPECT_FALSE(w.store()->ending().has_value());  // the stove's tap of the mannequin sneezed
    companionsAndClothes(w);
    EXPECT_EQ(w.first().yugeCount(), 2);
    w.look(0);
    ASSERT_TRUE(w.give("uwagi", {404, 338}));
    w.advance(2000 + 1300 + 4 * kFrame);
    EXPECT_TRUE(w.flags().isUwagiUsed);
    EXPECT_FALSE(w.store()->ending().has_value());
    ASSERT_TRUE(w.give("scarf", {404, 338}));
    ASSERT_TRUE(w.advanceUntil([&] { return w.store()->ending().has_value(); }, 2500));
    ASSERT_TRUE(w.ended(1));
    const double start = w.now();
    EXPECT_TRUE(w.first().group("マックスで熱い状態")["filter_hot_max"]->isVisible);
    w.expectResultAt(1, start, game::depart::kClearLength);
}

TEST(StoreClear, TheJacketIsTestedInTheFloorsOwnCoordinates) {
    World w;
    w.open();
    w.flags().hasMacho = true;
    w.floor(2);
    w.store()->items()->give("uwagi");
    ASSERT_TRUE(w.closeItemPopup());
    w.floor(1);
    w.look(game::depart::FirstFloor::kStartX);  // the boyfriend is off screen to the left
    ASSERT_TRUE(w.give("uwagi", {404, 338}));
    w.advance(1000);
    EXPECT_FALSE(w.flags().isUwagiUsed);
    w.look(0);
    ASSERT_TRUE(w.give("uwagi", {404, 338}));
    EXPECT_TRUE(w.flags().isUwagiUsed);
}

TEST(StoreClear, TheReplayDressesTheMannequinAndHandsBackUnlockingNothing) {
    World w;
    w.replay(1);
    ASSERT_TRUE(w.ended(1));
    EXPECT_TRUE(w.flags().all());
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay().empty(); }, 12000));
    EXPECT_TRUE(w.unlocks().empty());
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
}

} // namespace
