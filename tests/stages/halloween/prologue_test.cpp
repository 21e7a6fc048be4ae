// The street's prologue: its skeleton under an always visible skip, then the black fade into
// play, once, whether it plays to its end or is skipped at any moment; the menu holding it still
// during the prologue only; a retry that leaves it unseen.
#include "street_world.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <gtest/gtest.h>

namespace {

using street_test::kFrame;
using street_test::kPrologueLength;
using street_test::World;
namespace hw = game::halloween;

constexpr double kFadeIn = 500;

game::SkeloAnimationPtr prologueSkeleton(World& w) { return w.street()->skelo(hw::skel::prologue); }

TEST(StreetPrologue, PlaysItsAnimationThenCutsFromBlackToTheStreet) {
    World w;
    w.play();
    EXPECT_TRUE(w.skipShown());
    EXPECT_TRUE(w.street()->prologue()->layer()->isVisible);
    EXPECT_FALSE(w.street()->itemList()->group()->isVisible);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/2halloween.mp3");
    w.advance(kPrologueLength + kFadeIn - 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 0);
    ASSERT_TRUE(w.advanceUntil([&] { return w.layer().shows() == 1; }, 8 * kFrame));
    EXPECT_FALSE(w.skipShown());
    EXPECT_FALSE(w.street()->prologue()->layer()->isVisible);
    EXPECT_TRUE(w.street()->itemList()->group()->isVisible);
    EXPECT_TRUE(w.layer().layer()->isVisible);
    w.advance(3000);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.parade().ticks(), 1);
}

class StreetPrologueSkip : public ::testing::TestWithParam<double> {};

TEST_P(StreetPrologueSkip, ReachesPlayOnce) {
    World w;
    w.play();
    w.advance(GetParam());
    ASSERT_TRUE(w.tapSkip());
    w.advance(kFadeIn + 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(prologueSkeleton(w)->isAnimationStarted());
    w.advance(kPrologueLength + 2000);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.street()->menuList()->menu().onOpen, nullptr);  // the hooks went with the prologue
}

INSTANTIATE_TEST_SUITE_P(Street, StreetPrologueSkip, ::testing::Values(World::kSettle, 3000.0, kPrologueLength - 2 * kFrame));

TEST(StreetPrologue, TheMenuHoldsThePrologueStillButNotPlay) {
    World w;
    w.play();
    w.advance(1000);
    auto& menu = w.street()->menuList()->menu();
    ASSERT_TRUE(menu.onOpen && menu.onClose);
    menu.onOpen();
    EXPECT_FALSE(prologueSkeleton(w)->isAnimationStarted());
    w.advance(kPrologueLength);
    EXPECT_EQ(w.layer().shows(), 0);
    menu.onClose();
    EXPECT_TRUE(prologueSkeleton(w)->isAnimationStarted());
    w.advance(kPrologueLength + kFadeIn);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(menu.onOpen, nullptr);
    EXPECT_EQ(w.street()->menuList()->hint().onClose, nullptr);
}

TEST(StreetPrologue, ARetryGoesStraightToTheStreetAndLeavesThePrologueUnseen) {
    World w;
    w.playStreet();
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.skipShown());
    ASSERT_TRUE(w.street()->prologue());
    EXPECT_FALSE(w.street()->prologue()->layer()->isVisible);
    EXPECT_FALSE(prologueSkeleton(w)->isAnimationStarted());
    EXPECT_TRUE(w.street()->itemList()->group()->isVisible);
}

// Each show builds the street afresh: flags down, the pumpkin whole, the resident at her door.
TEST(StreetPrologue, ARetryAfterPlayStartsTheStreetAgain) {
    World w;
    w.playStreet();
    ASSERT_TRUE(w.takeGarlic());
    EXPECT_TRUE(w.flags().hasAx && w.flags().isBroken);
    w.playStreet();
    EXPECT_FALSE(w.flags().hasAx || w.flags().isBroken || w.flags().canGet);
    EXPECT_TRUE(w.layer().picture(hw::key::kabocya, "kabocya")->isVisible);
    EXPECT_TRUE(w.layer().picture(hw::key::juunin, "okan_normal_1")->isVisible);
    EXPECT_EQ(w.slotOf("ax"), -1);
    EXPECT_EQ(w.slotOf("garlic"), -1);
}

} // namespace
