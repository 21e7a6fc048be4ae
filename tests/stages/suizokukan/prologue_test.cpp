// The aquarium's prologue: its chain of steps under a skip button shown from the first moment,
// then the black cover into play, once, whether it plays to its end or is skipped at any
// moment (also while its closing cover fades in); a retry that never shows it.
#include "aquarium_world.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <gtest/gtest.h>

namespace {

using aquarium_test::kFrame;
using aquarium_test::World;

// The chain's last step lays the cover at 17900 ms; it is black 500 ms later.
constexpr double kCoverStarts = 17900, kCoverBlack = 18400, kSkipCover = 1000;

std::string bgm(World& w) { return w.host->app().sound.bgmFile(); }

TEST(AquariumPrologue, PlaysItsChainThenHandsOverWhenTheCoverIsBlack) {
    World w;
    w.play();
    EXPECT_TRUE(w.skipShown());
    EXPECT_EQ(bgm(w), "audio/bgm/15dounyu1.mp3");
    EXPECT_FALSE(w.aquarium()->itemList()->group()->isVisible);
    ASSERT_NE(w.aquarium()->prologue(), nullptr);
    EXPECT_FALSE(w.layer().layer()->isVisible);
    w.advance(kCoverBlack - 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 0);
    EXPECT_FALSE(w.skipShown());  // hidden once the closing cover is on its way
    ASSERT_TRUE(w.advanceUntil([&] { return w.layer().shows() == 1; }, 8 * kFrame));
    EXPECT_EQ(w.aquarium()->prologue(), nullptr);
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_TRUE(w.aquarium()->itemList()->group()->isVisible);
    EXPECT_EQ(bgm(w), "audio/bgm/20sea2.mp3");
    w.advance(3000);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.aquarium()->handOvers(), 1);
}

class AquariumPrologueSkip : public ::testing::TestWithParam<double> {};

TEST_P(AquariumPrologueSkip, ReachesPlayOnce) {
    const double at = GetParam();
    World w;
    w.play();
    w.advance(at);
    const bool skipped = w.tapSkip();
    EXPECT_EQ(skipped, at < kCoverStarts);  // no skip once the closing cover has begun
    if (skipped) {
        w.advance(kSkipCover - 3 * kFrame);
        EXPECT_EQ(w.layer().shows(), 0);  // the prologue fades to black first
    }
    ASSERT_TRUE(w.advanceUntil([&] { return w.layer().shows() == 1; }, kSkipCover + 1000));
    EXPECT_EQ(w.aquarium()->prologue(), nullptr);
    w.advance(kCoverBlack + 2000);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.aquarium()->handOvers(), 1);
}

INSTANTIATE_TEST_SUITE_P(Aquarium, AquariumPrologueSkip,
                         ::testing::Values(World::kSettle, 6000.0, kCoverStarts - 2 * kFrame, kCoverStarts + 200));

TEST(AquariumPrologue, ARetryStartsPlayAtOnceWithoutThePrologue) {
    World w;
    w.retry();
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.aquarium()->prologue(), nullptr);
    EXPECT_FALSE(w.skipShown());
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_EQ(bgm(w), "audio/bgm/20sea2.mp3");
}

} // namespace
