// The prologue: its end hands over to the first floor once; a skip at any moment does the same
// a second later; a skip during the closing fade changes nothing more.
#include "store_world.h"

#include <gtest/gtest.h>

namespace {

using game::depart::PrologueLayer;
using store_test::kFrame;
using store_test::World;

TEST(StorePrologue, ItPlaysWithTheSkipButtonAndHandsOverToTheFirstFloorAfterItsFade) {
    World w;
    w.play();
    w.advance(World::kSettle);
    ASSERT_NE(w.store()->prologue(), nullptr);
    EXPECT_TRUE(w.store()->prologue()->layer()->isVisible);
    EXPECT_TRUE(w.skipShown());
    EXPECT_FALSE(w.buttons().layer()->isVisible);
    EXPECT_FALSE(w.store()->itemList()->group()->isVisible);
    w.advance(PrologueLayer::kLength - World::kSettle);
    EXPECT_FALSE(w.first().layer()->isVisible);
    w.advance(PrologueLayer::kFade + 4 * kFrame);
    EXPECT_EQ(w.store()->playStarts(), 1);
    EXPECT_FALSE(w.store()->prologue()->layer()->isVisible);
    EXPECT_FALSE(w.skipShown());
    EXPECT_TRUE(w.buttons().layer()->isVisible);
    EXPECT_TRUE(w.store()->itemList()->group()->isVisible);
    EXPECT_TRUE(w.store()->visit()->timer(game::depart::SecondFloor::kWalk).has_value());
}

class StorePrologueSkip : public ::testing::TestWithParam<double> {};

// The skip stops every timer of the prologue and plays the first floor a second later; a skip
// while the closing fade runs (the button already gone) starts nothing twice.
TEST_P(StorePrologueSkip, ASkipAtAnyMomentReachesPlayOnce) {
    World w;
    w.play();
    w.advance(GetParam());
    const bool inFade = GetParam() > PrologueLayer::kLength;
    EXPECT_EQ(w.skipShown(), !inFade);
    if (inFade) {
        w.tap(w.centreOf(w.store()->skipBtn()->picture()));  // where the button was
    } else {
        ASSERT_TRUE(w.tapSkip());
        EXPECT_FALSE(w.store()->visit()->timer(PrologueLayer::kKareshiLoop).has_value());
    }
    w.advance(PrologueLayer::kFade + 4 * kFrame);
    EXPECT_TRUE(w.first().layer()->isVisible);
    EXPECT_FALSE(w.skipShown());
    w.advance(3 * PrologueLayer::kFade);
    EXPECT_EQ(w.store()->playStarts(), 1);
    EXPECT_TRUE(w.first().layer()->isVisible);
    EXPECT_FALSE(w.store()->ending().has_value());
}

INSTANTIATE_TEST_SUITE_P(Moments, StorePrologueSkip,
                         ::testing::Values(World::kSettle, 5000.0, 12000.0, PrologueLayer::kLength + 400));

} // namespace
