// The snow mountain's prologue: its skeleton under a skip button shown from the first frame, then
// the black fade into play, once, whether it plays to its end or is skipped at any moment (also
// while the natural end's fade runs); a retry that never shows it; a hide during the fade that
// starts no play.
#include "snow_world.h"

#include "game/app.h"
#include "game/stages/yukiyama/prologue_layer.h"
#include "game/stages/yukiyama/snow_art.h"

#include <gtest/gtest.h>

namespace {

using namespace game::yukiyama;
using snow_test::kFade;
using snow_test::kFrame;
using snow_test::kPrologue;
using snow_test::World;

TEST(SnowPrologue, PlaysItsAnimationThenFadesIntoPlayWithTheMusicGoingOn) {
    World w;
    w.play();
    EXPECT_TRUE(w.skipShown());
    EXPECT_FALSE(w.snow()->itemList()->group()->isVisible);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/5snow.mp3");
    EXPECT_TRUE(w.snow()->skelo(skel::prologue)->isAnimationStarted());
    EXPECT_EQ(w.layer().shows(), 0);
    w.advance(kPrologue + kFade - 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 0);
    ASSERT_TRUE(w.advanceUntil([&] { return w.layer().shows() == 1; }, 8 * kFrame));
    EXPECT_FALSE(w.skipShown());
    EXPECT_EQ(w.snow()->prologue(), nullptr);
    EXPECT_EQ(w.snow()->views().count("prologueLayer"), 0u);
    EXPECT_TRUE(w.snow()->itemList()->group()->isVisible);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/5snow.mp3");
    w.advance(3000);
    EXPECT_EQ(w.layer().shows(), 1);
}

class SnowPrologueSkip : public ::testing::TestWithParam<double> {};

TEST_P(SnowPrologueSkip, ReachesPlayOnce) {
    World w;
    w.play();
    w.advance(GetParam());
    ASSERT_TRUE(w.tapSkip());
    EXPECT_FALSE(w.skipShown());
    w.advance(kFade + 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 1);
    w.advance(kPrologue + 2000);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.snow()->visit()->timer(timer::prologueSnow), std::nullopt);
}

// The last moment lies in the fade of the prologue's natural end.
INSTANTIATE_TEST_SUITE_P(Snow, SnowPrologueSkip,
                         ::testing::Values(World::kSettle, 3000.0, kPrologue - 2 * kFrame, kPrologue + 250));

TEST(SnowPrologue, ARetryStartsPlayAtOnceWithThePrologueUnseen) {
    World w;
    w.retry();
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.snow()->prologue(), nullptr);
    EXPECT_FALSE(w.skipShown());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/5snow.mp3");
}

TEST(SnowPrologue, AHideDuringTheFadeStartsNoPlay) {
    World w;
    w.play();
    w.advance(500);
    ASSERT_TRUE(w.tapSkip());
    w.advance(200);
    w.composer().gotoScene(World::kCollection);
    w.advance(2000);
    EXPECT_NE(w.current(), w.sceneName());
    EXPECT_EQ(w.snow()->stage(), nullptr);
}

// The snow falls behind the prologue already, and on its own screen in front of it.
TEST(SnowPrologue, SnowFallsOnBothLayersAndEachFlakeGoesAfterItsFall) {
    World w;
    w.play();
    w.advance(2000 + kFrame);
    auto& v = *w.snow()->visit();
    EXPECT_TRUE(v.timer(timer::snowFalls));
    EXPECT_TRUE(v.timer(timer::prologueSnow));
    auto flakes = w.layer().group(key::snowLayer).group();
    EXPECT_EQ(flakes->children().size(), 4u);
    w.advance(12000);
    EXPECT_LE(flakes->children().size(), 21u) << "fallen flakes are removed";
}

// The skip button lies over the bear's snow; its tap goes no further than the prologue.
TEST(SnowPrologue, TheSkipsTapReachesNothingOfTheStage) {
    World w;
    w.play();
    w.advance(World::kSettle);
    ASSERT_TRUE(w.tapSkip());
    w.advance(kFade + 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.state().holuNum, 0);
    EXPECT_FALSE(w.tapsBlocked());
}

} // namespace
