// The house's prologue hands over to play once, whether it runs out or is skipped at any
// moment (also in the black of its own end); a retry starts play without it.
#include "house_world.h"

#include "game/app.h"
#include "game/stages/kareshi_sagasu/house_art.h"
#include "game/stages/kareshi_sagasu/prologue_layer.h"

#include <gtest/gtest.h>

namespace {

using house_test::kFrame;
using house_test::World;
using namespace game::kareshi_sagasu;

constexpr double kPrologue = 7000;  // the prologue skeleton's length
constexpr double kBlack = 500;      // the black fade's default time

void expectPlayOnTheFloor(World& w) {
    ASSERT_NE(w.house()->stage(), nullptr);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_EQ(w.house()->views().count("prologueLayer"), 0u);
    EXPECT_DOUBLE_EQ(w.offsetY(), kFloorOffset);
    EXPECT_TRUE(w.layer().scrollView()->isLocked("vertical"));
    EXPECT_TRUE(w.house()->itemList()->group()->isVisible);
    EXPECT_EQ(w.app().sound.bgmFile(), w.app().settings.AudioDir + "bgm/7kareshiroom.mp3");
}

// Skips at ms into the prologue (none: it runs out); a skip in its own end's black is a tap
// that the black cover takes.
class PrologueSkip : public ::testing::TestWithParam<double> {};

TEST_P(PrologueSkip, PlayStartsOnceOnTheLockedFloor) {
    const double at = GetParam();
    World w;
    w.play();
    w.advance(World::kSettle);
    EXPECT_TRUE(w.skipShown());
    EXPECT_FALSE(w.house()->itemList()->group()->isVisible);
    w.advance(at);
    if (at > 0) w.tapSkip();
    w.advance(kPrologue + kBlack + 3 * kFrame);
    w.tapSkip();
    w.advance(1500);
    expectPlayOnTheFloor(w);
    EXPECT_FALSE(w.skipShown());
}

INSTANTIATE_TEST_SUITE_P(House, PrologueSkip, ::testing::Values(0.0, 100.0, 3000.0, kPrologue - 2 * kFrame,
                                                                 kPrologue + 100));

TEST(Prologue, TheMenuFreezesItUntilItsCloseButton) {
    World w;
    w.play();
    w.advance(World::kSettle + 1000);
    auto prologue = w.house()->skelo(skel::prologueAnim);
    ASSERT_TRUE(prologue->isAnimationStarted());
    auto& menu = w.house()->menuList()->menu();
    ASSERT_TRUE(menu.onOpen);
    menu.onOpen();
    EXPECT_FALSE(prologue->isAnimationStarted());
    menu.onClose();
    EXPECT_TRUE(prologue->isAnimationStarted());
    w.skipPrologue();
    EXPECT_FALSE(menu.onOpen);  // play's menu stops nothing
}

TEST(Retry, StartsPlayAtOnceWithoutThePrologue) {
    World w;
    w.retry();
    w.advance(World::kSettle);
    EXPECT_EQ(w.house()->prologue(), nullptr);
    expectPlayOnTheFloor(w);
    EXPECT_FALSE(w.skipShown());
}

} // namespace
