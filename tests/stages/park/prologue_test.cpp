// The park's prologue: played to its end (19.1 s and a 500 ms fade) or skipped at any moment, it
// hands over to play once, the skip 800 ms after the tap; none of its steps runs afterwards.
#include "park_world.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <gtest/gtest.h>

namespace {

using park_test::kFrame;
using park_test::World;
using namespace game::park;

TEST(ParkPrologue, PlayedToItsEndShowsTheStageOnceAfterTheFade) {
    World w;
    w.play();
    w.advance(World::kSettle);
    ASSERT_NE(w.parkScene()->prologue(), nullptr);
    EXPECT_TRUE(w.skipShown());  // also on a first visit with nothing unlocked
    EXPECT_FALSE(w.parkScene()->itemList()->group()->isVisible);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/9yuuenchi.mp3");
    w.advance(kPrologueEnd + kPrologueFade - World::kSettle - 3 * kFrame);
    EXPECT_EQ(w.layer().shows(), 0);
    w.advance(6 * kFrame);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.parkScene()->prologue(), nullptr);
    EXPECT_FALSE(w.parkScene()->views().count("prologueLayer"));
    EXPECT_TRUE(w.parkScene()->itemList()->group()->isVisible);
    EXPECT_EQ(w.slotOf("money"), 0);
    EXPECT_FALSE(w.skipShown());
    w.advance(5000);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/9yuuenchi.mp3");  // on into play
}

// A skip at the start, in the middle, at the last step and within the closing fade.
class PrologueSkip : public ::testing::TestWithParam<double> {};

TEST_P(PrologueSkip, ShowsTheStageOnce800MsAfterTheTap) {
    World w;
    w.play();
    w.advance(World::kSettle);
    w.advance(GetParam());
    const bool inFade = GetParam() + World::kSettle > kPrologueEnd;
    ASSERT_TRUE(w.tapSkip());
    w.advance(kSkipFade - 3 * kFrame);
    // Only the closing fade, already under way, may hand over before the skip's black.
    EXPECT_EQ(w.layer().shows(), inFade ? 1 : 0);
    w.advance(6 * kFrame);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.parkScene()->prologue(), nullptr);
    EXPECT_FALSE(w.layer().scrollView()->isLocked("horizontal"));
    EXPECT_TRUE(w.parkScene()->itemList()->group()->isVisible);
    const auto loop = w.parkScene()->visit()->timer("ぶるぞうのアニメ");
    ASSERT_TRUE(loop);
    w.advance(kPrologueEnd + 2000);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_TRUE(w.host->engine().timers().isPending(*loop));  // play runs on, started once
    EXPECT_FALSE(w.parkScene()->visit()->timer("彼氏があるく"));
}

INSTANTIATE_TEST_SUITE_P(Park, PrologueSkip, ::testing::Values(0.0, 7000.0, kPrologueEnd - World::kSettle - 5,
                                                               kPrologueEnd - World::kSettle + 250));

TEST(ParkPrologue, ASoundStartedBeforeTheSkipPlaysOn) {
    World w;
    w.play();
    w.advance(World::kSettle);
    w.advance(13100 - World::kSettle + 2 * kFrame);  // the apology sound, four plays
    const auto& tracked = w.host->app().sound.trackedChannels();
    ASSERT_FALSE(tracked.empty());
    const int channel = tracked.back();
    ASSERT_TRUE(w.tapSkip());
    w.advance(kSkipFade + 200);
    EXPECT_TRUE(w.host->platform().audio().isPlaying(channel));
}

} // namespace
