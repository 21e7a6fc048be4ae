// Ending 2 from play: two looks behind the right curtain, then the third starts the aunt's
// ending; the result opens 9.1 s after that tap with the miss of ending 2, and only then is the
// ending unlocked. Its replay plays a second later, unlocks nothing and hands back.
#include "store_world.h"

#include "game/models/ending.h"
#include "game/stages/depart/endings.h"

#include <gtest/gtest.h>

namespace {

using store_test::kFrame;
using store_test::World;

// The right curtain tapped where it shows.
bool tapCurtain(World& w) { return w.tapCentre(w.first().groups().object("カーテン右")); }

// Two looks, each waited out.
void lookTwice(World& w) {
    ASSERT_TRUE(tapCurtain(w));
    w.advance(4200 + 4 * kFrame);
    ASSERT_TRUE(tapCurtain(w));
    w.advance(3400 + 4 * kFrame);
}

TEST(StoreCurtain, TheFirstTwoLooksOnlyPeekAndTheCurtainWaitsForTheirEnd) {
    World w;
    w.open();
    ASSERT_TRUE(tapCurtain(w));
    EXPECT_EQ(w.first().curtainOpenNum(), 1);
    w.advance(2 * kFrame);  // the look's first step
    EXPECT_TRUE(w.store()->tapFilter()->isBlocking());
    w.advance(2000);
    EXPECT_TRUE(tapCurtain(w));  // blocked: the look goes on
    EXPECT_EQ(w.first().curtainOpenNum(), 1);
    w.advance(2200 + 4 * kFrame);
    EXPECT_FALSE(w.store()->tapFilter()->isBlocking());
    EXPECT_TRUE(w.first().group("カーテン右")["close"]->isVisible);
    ASSERT_TRUE(tapCurtain(w));
    EXPECT_EQ(w.first().curtainOpenNum(), 2);
    EXPECT_FALSE(w.store()->ending().has_value());
}

TEST(StoreCurtain, TheThirdLookFindsTheAuntAndTheResultOpensAtNinePointOneSeconds) {
    World w;
    w.open();
    lookTwice(w);
    ASSERT_TRUE(tapCurtain(w));
    ASSERT_TRUE(w.ended(2));
    const double start = w.now();
    w.advance(2 * kFrame);
    EXPECT_FALSE(w.store()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.store()->menuList()->group()->isVisible);
    EXPECT_FALSE(w.buttons().layer()->isVisible);
    EXPECT_FALSE(w.skipShown());  // never seen yet
    w.advance(2000);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/16sippai.mp3");
    EXPECT_TRUE(w.first().group("おばちゃん")["obatyan_1"]->isVisible);
    w.expectResultAt(2, start, game::depart::kCurtainLength);
}

TEST(StoreCurtain, ASeenEndingIsSkippedToTheResultWithoutTellingTheModelAgain) {
    World w;
    w.stage().endings.at(2)->setUnlockedForDebug(true);
    w.open();
    lookTwice(w);
    ASSERT_TRUE(tapCurtain(w));
    w.advance(1000);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    w.advance(2 * kFrame);
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 2}}));
    EXPECT_TRUE(w.unlocks().empty());
    w.advance(9000);
    EXPECT_TRUE(w.unlocks().empty());  // the cancelled steps never reach the natural end
}

TEST(StoreCurtain, TheReplayPlaysASecondLaterUnlocksNothingAndHandsBack) {
    World w;
    w.replay(2);
    ASSERT_TRUE(w.ended(2));
    const double start = w.now();
    EXPECT_TRUE(w.first().layer()->isVisible);
    EXPECT_EQ(w.store()->prologue(), nullptr);
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay().empty(); }, 12000));
    EXPECT_GE(w.now() - start, game::depart::kCurtainLength + game::depart::kCurtainReplayLate);
    EXPECT_NE(w.overlay(), World::kResult);
    EXPECT_TRUE(w.unlocks().empty());
    w.advance(400);
    EXPECT_EQ(w.collection()->resumes, 1);
}

// The third look holds the heroine's walking loop, in play and in the replay alike: from the
// trigger to the result her reactions are never replaced by her walking pictures.
TEST(StoreCurtain, HerWalkHoldsThroughTheAuntsSceneInPlayAndInTheReplay) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "play");
        World w;
        if (replay) {
            w.replay(2);
        } else {
            w.open();
            lookTwice(w);
            ASSERT_TRUE(tapCurtain(w));
        }
        ASSERT_TRUE(w.ended(2));
        const double late = replay ? game::depart::kCurtainReplayLate : 0;
        const double start = w.now();
        auto kanojo = w.first().group("彼女");
        int walking = 0;
        while (w.now() - start < game::depart::kCurtainLength + late - 10 * kFrame) {
            w.advance(kFrame);
            // From the first step on (a second late in the replay); before it she stands.
            const double at = w.now() - start - late;
            if (at > kFrame && (kanojo["normal_a"]->isVisible || kanojo["normal_b"]->isVisible)) ++walking;
            if (at > 3000 && at < 4000) {
                EXPECT_TRUE(kanojo["3rd_4_bikkuri"]->isVisible) << at;
            }
        }
        EXPECT_EQ(walking, 0);
    }
}

} // namespace
