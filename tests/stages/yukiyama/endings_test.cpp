// The snow mountain's endings played from the stage: each opens the result overlay at its time
// with its result and ending and only then tells the model, once; a first-time ending cannot be
// skipped but blocks every tap; a seen one skips at once; a skip during a fade cover leaves it
// black and starts no further scene; a replay opens no result and unlocks nothing.
#include "snow_world.h"

#include "game/app.h"
#include "game/stages/yukiyama/end_layers.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_timings.h"

#include <gtest/gtest.h>

namespace {

using namespace game::yukiyama;
using snow_test::kFrame;
using snow_test::World;

// The parameters the overlay should have been opened with, in the shape resultParams() returns, so
// a test compares both entries at once: the kind ("clear" or "miss") and the ending's number.
eng::SceneParams result(const char* r, int n) { return {{"result", r}, {"ending", n}}; }

// The result overlay opens within a few frames of `at` ms from now, and not before.
void expectResultAt(World& w, double at) {
    // Time is counted from the call, so a caller that has already advanced takes that part off
    // `at`. The first advance stops four frames short and the wait lasts twelve, so the overlay
    // may open from four frames before `at` to eight after it. A failed ASSERT here leaves only
    // this helper; the test itself goes on.
    w.advance(at - 4 * kFrame);
    ASSERT_EQ(w.overlay(), "") << "too early";
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 12 * kFrame)) << "too late";
}

// What every ending leaves: the overlay before the one unlock, nothing more later.
void expectUnlockedOnce(World& w, int n) {
    // The list must hold its one entry before entry 0 is read below.
    ASSERT_EQ(w.unlocks().size(), 1u);
    EXPECT_EQ(w.unlocks()[0].ending, n);
    EXPECT_EQ(w.unlocks()[0].overlay, World::kResult);
    // All five endings are looked at, so an unlock under a wrong number fails even when the count
    // is right.
    for (int e = 1; e <= 5; ++e) EXPECT_EQ(w.stage().isUnlockedEnding(e), e == n) << e;
    // Ending 1 is the one that clears the stage; the misses leave it uncleared.
    EXPECT_EQ(w.stage().isCleared(), n == 1);
    // A long wait over the open result, so that a timer left by the ending would have time to
    // unlock a second time.
    w.advance(20000);
    EXPECT_EQ(w.unlocks().size(), 1u);
}

// The time from the end of a slide to the result: the fade to the rolling-down layer, then its
// three parts. The lake's ending and the snowman's share it, each after its own kSlide.
constexpr double kRolling = snow_test::kFade + snow_test::kRoll1 + snow_test::kRoll2 + snow_test::kRoll3;

TEST(LakeEnding, TheIceTappedSlidesAndRollsHerDownThenOpensMissThree) {
    World w;
    w.playSnow();
    ASSERT_TRUE(w.tapArea("lake"));
    // The ending is decided at the tap, before its animation has run; the model hears of it only
    // at the result.
    EXPECT_EQ(w.snow()->ending(), 3);
    EXPECT_FALSE(w.skipShown());
    // The first patch of the bear's snow would raise holuNum to 1 if the tap came through, as the
    // bear's test shows.
    w.tapSeen(key::snowOfBear, "snow_1");
    EXPECT_EQ(w.state().holuNum, 0) << "every tap is blocked";
    EXPECT_FALSE(w.snow()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.snow()->menuList()->group()->isVisible);
    expectResultAt(w, snow_test::kSlide + kRolling);
    EXPECT_EQ(w.resultParams(), result("miss", 3));
    expectUnlockedOnce(w, 3);
}

TEST(BearEnding, TheThirdDigWakesTheBearAndTheResultFollowsFiveSecondsLater) {
    World w;
    w.playSnow();
    // The count rises at the tap, while the next picture comes only when the dig has played, hence
    // the three frames beyond kDig.
    for (int dig = 1; dig <= 2; ++dig) {
        ASSERT_TRUE(w.tapSeen(key::snowOfBear, "snow_" + std::to_string(dig)));
        EXPECT_EQ(w.state().holuNum, dig);
        w.advance(snow_test::kDig + 3 * kFrame);
        EXPECT_TRUE(w.shows(key::snowOfBear, "snow_" + std::to_string(dig + 1)));
    }
    EXPECT_EQ(w.snow()->ending(), std::nullopt);
    // The third tap fixes the ending at once, though the bear has yet to appear: she bends down
    // first, and the dig takes its full time.
    ASSERT_TRUE(w.tapSeen(key::snowOfBear, "snow_3"));
    EXPECT_EQ(w.snow()->ending(), 4);
    EXPECT_TRUE(w.shows(key::kanojo, "kagamu"));
    // Fetched before it plays, so the same skeleton is watched on both sides of its start.
    auto bear = w.snow()->skelo(skel::bearYusayusa);
    w.advance(snow_test::kDig - 4 * kFrame);
    EXPECT_FALSE(bear->isAnimationStarted()) << "the dig plays first";
    ASSERT_TRUE(w.advanceUntil([&] { return bear->isAnimationStarted(); }, 10 * kFrame));
    EXPECT_TRUE(w.hidden(key::bear));
    // The five seconds run from the bear's start just seen, not from the tap; from the tap it is
    // kDig + 5000, the length the replay test uses.
    expectResultAt(w, 5000);
    EXPECT_EQ(w.resultParams(), result("miss", 4));
    expectUnlockedOnce(w, 4);
}

} // namespace

namespace {

// The slide ends at the rolling-down layer; its end opens miss 2.
TEST(SnowmanEnding, TheSnowmanTappedFromTheShoreKeepsTheViewAndOpensMissTwo) {
    World w;
    w.playSnow();
    w.look(-1200);
    w.tap(World::centreOf(w.layer().picture(key::kareshi, "normal_1")));
    EXPECT_EQ(w.snow()->ending(), 2);
    EXPECT_TRUE(w.hidden(key::kareshi));
    EXPECT_TRUE(w.hidden(key::kanojo));
    // Just past the slide and the fade, where the first rolling skeleton must be playing.
    w.advance(snow_test::kSlide + snow_test::kFade + 3 * kFrame);
    EXPECT_DOUBLE_EQ(w.scrollX(), -1200) << "no scroll";
    EXPECT_TRUE(w.snow()->skelo(skel::korogaru1)->isAnimationStarted());
    // kRolling still contains the fade and the three frames already spent above, so they come off;
    // from the tap the whole is kSlide + kRolling, as for the lake.
    expectResultAt(w, kRolling - snow_test::kFade - 3 * kFrame);
    EXPECT_EQ(w.resultParams(), result("miss", 2));
    expectUnlockedOnce(w, 2);
}

TEST(SnowmanEnding, HotWaterFromTheShoreScrollsRightAndShowsTheStartledSnowman) {
    World w;
    w.playSnow();
    // The boiling is not played: the flag and the item are set directly. onLake stays false, and
    // that alone sets this case apart from pourHotWater(), where the same gift on the same area
    // leads to ending 1.
    w.state().got = true;
    w.layer().intoBar("huttoOyu", true);
    w.advance(1000);
    ASSERT_TRUE(w.give("huttoOyu", "successOyu"));
    EXPECT_EQ(w.snow()->ending(), 2);
    EXPECT_TRUE(w.shows(key::kareshi, "normal_2"));
    w.advance(1000);
    EXPECT_DOUBLE_EQ(w.scrollX(), kRightScreen);
    // The second spent on the scroll is part of the slide's time, so it is subtracted.
    expectResultAt(w, snow_test::kSlide - 1000 + kRolling);
    EXPECT_EQ(w.resultParams(), result("miss", 2));
    expectUnlockedOnce(w, 2);
}

TEST(FishEnding, TheFishOnTheBurningBrazierDrawsTheBearOut) {
    World w;
    w.playSnow();
    // With the fire already burning the fish's drop starts the ending itself; the next test
    // reaches it in the other order.
    w.lightBrazier();
    ASSERT_TRUE(w.state().isFire);
    w.layer().intoBar("fish", true);
    w.advance(1000);
    ASSERT_TRUE(w.give("fish", "successNabe"));
    EXPECT_EQ(w.snow()->ending(), 5);
    EXPECT_TRUE(w.snow()->skelo(skel::sakanaYaku)->isAnimationStarted());
    EXPECT_TRUE(w.hidden(key::bear));
    expectResultAt(w, snow_test::kFish);
    EXPECT_EQ(w.resultParams(), result("miss", 5));
    expectUnlockedOnce(w, 5);
}

TEST(FishEnding, LightingTheBrazierWithTheFishOnTheGrillPlaysTheSame) {
    World w;
    w.playSnow();
    // Wood without a flame: the fish can lie on the grill and nothing ends yet.
    w.woodOnBrazier();
    w.layer().intoBar("fish", true);
    w.advance(1000);
    ASSERT_TRUE(w.give("fish", "successNabe"));
    EXPECT_EQ(w.snow()->ending(), std::nullopt) << "the cold brazier only grills";
    w.advance(1000 + 2 * kFrame);
    EXPECT_TRUE(w.shows(key::fish, "fish"));
    // The match lies under the third snow patch, so that patch is dug before it can be taken.
    w.digPatch(3);
    w.take(key::match, "match");
    ASSERT_TRUE(w.give("match", "successNabe"));
    EXPECT_EQ(w.snow()->ending(), 5);
    // kFish counts from the match's drop here, not from the fish's, which came well before.
    expectResultAt(w, snow_test::kFish);
    EXPECT_EQ(w.resultParams(), result("miss", 5));
}

// Ending 1 with the ladder laid over the lake and the water boiled.
void pourHotWater(World& w) {
    // The ladder needs both its flag and its picture, since setting the state by hand draws
    // nothing.
    w.state().got = true;
    w.state().onLake = true;
    w.layer().groups().show(key::hashigo, "hashigo_oku");
    w.layer().intoBar("huttoOyu", true);
    w.advance(1000);
    ASSERT_TRUE(w.give("huttoOyu", "successOyu"));
}

// From the pouring to the result: the pouring, a fade, the second scene, another fade, then a
// second's pause before the last scene. The replay test needs it as one sum.
constexpr double kClearLength = snow_test::kPour + snow_test::kFade + snow_test::kDanro + snow_test::kFade + 1000 +
                                snow_test::kOsiri;

TEST(ClearEnding, TheWaterPouredFromTheLadderPlaysThreeScenesThenClears) {
    World w;
    w.playSnow();
    pourHotWater(w);
    EXPECT_EQ(w.snow()->ending(), 1);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/5snow.mp3") << "the clear music waits for the pouring";
    // Past the first fade the second scene plays and the music has changed.
    w.advance(snow_test::kPour + snow_test::kFade + 3 * kFrame);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/3end.mp3");
    EXPECT_TRUE(w.snow()->skelo(skel::danroNagekomu)->isAnimationStarted());
    w.advance(snow_test::kDanro + snow_test::kFade + 3 * kFrame);
    // The second scene's layer is gone from the views once the third has taken its place.
    EXPECT_EQ(w.snow()->views().count("danroLayer"), 0u);
    EXPECT_TRUE(w.hidden(key::bear));
    // The two advances above each ran three frames over, which makes the six taken off here.
    expectResultAt(w, 1000 + snow_test::kOsiri - 6 * kFrame);
    EXPECT_EQ(w.resultParams(), result("clear", 1));
    // The stage's layer has been enlarged to 1.2 by the time the result opens.
    EXPECT_NEAR(w.layer().layer()->xScale, 1.2, 1e-6);
    expectUnlockedOnce(w, 1);
}

// Skips: a seen ending skips to its result; a skip in a fade cover leaves it black.
TEST(EndingSkip, ASeenEndingSkipsAtOnceToItsResultAndUnlocksNothingNew) {
    World w;
    w.stage().unlockEnding(3);
    // Counted after the preparing unlock, so whatever that one recorded is not taken for the
    // ending's.
    const auto before = w.unlocks().size();
    w.playSnow();
    w.tapArea("lake");
    w.advance(500);
    // The skip button depends on the ending having been seen: the same tap in the lake's test
    // shows none.
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    w.advance(2 * kFrame);
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), result("miss", 3));
    EXPECT_TRUE(w.snow()->skiped());
    w.advance(20000);
    EXPECT_EQ(w.unlocks().size(), before);
    EXPECT_FALSE(w.snow()->skelo(skel::korogaru1)) << "dropped";
}

TEST(EndingSkip, ASkipDuringAFadeCoverLeavesItBlackAndTheNextSceneNeverStarts) {
    World w;
    w.stage().unlockEnding(1);
    w.playSnow();
    pourHotWater(w);
    // Held from before the skip, because a skip may drop the scene's skeletons, as the test above
    // finds for the rolling one.
    auto danro = w.snow()->skelo(skel::danroNagekomu);
    w.advance(snow_test::kPour + 200);  // into the first cover's fade
    // Taken while the cover is fading in, so an equal count later means it was neither removed nor
    // joined by another.
    const auto covers = w.snow()->frontLayer()->children().size();
    ASSERT_TRUE(w.tapSkip());
    w.advance(2 * kFrame);
    EXPECT_EQ(w.resultParams(), result("clear", 1));
    w.advance(3000);
    EXPECT_FALSE(danro->isAnimationStarted());
    EXPECT_EQ(w.snow()->frontLayer()->children().size(), covers) << "the cover stays";
    // The last child lies on top. Its alpha of 1 shows that the fade ran to its end although the
    // ending was skipped.
    auto cover = w.snow()->frontLayer()->children().back();
    EXPECT_DOUBLE_EQ(cover->alpha, 1.0);
}

TEST(EndingReplay, EachEndingReplaysOverTheCollectionAndUnlocksNothing) {
    // Indexed by the ending's number, with entry 0 as filler; endings 2 and 3 last equally long.
    const double lengths[] = {0, kClearLength, snow_test::kSlide + kRolling, snow_test::kSlide + kRolling,
                              snow_test::kDig + 5000, snow_test::kFish};
    for (int n = 1; n <= 5; ++n) {
        World w;
        w.replay(n);
        EXPECT_EQ(w.snow()->ending(), n) << n;
        if (n == 5) {
            EXPECT_TRUE(w.state().isFire) << "the brazier burns without a match";
        }
        // A second beyond the ending's end, when a played ending would have its result open; a
        // replay must be back in the collection, resumed once.
        w.advance(lengths[n] + 1000);
        EXPECT_EQ(w.overlay(), "") << n;
        EXPECT_EQ(w.current(), World::kCollection) << n;
        EXPECT_EQ(w.collection()->resumes, 1) << n;
        EXPECT_TRUE(w.unlocks().empty()) << n;
    }
}

// A cover still fading when the scene is left belongs to that visit: the retry's play goes on.
TEST(EndingSkip, AFadeUnderWayWhenTheSceneIsLeftActsInNoLaterVisit) {
    World w;
    w.playSnow();
    w.tapArea("lake");
    // The slide is over and the cover is 200 ms into its fade when the retry leaves the scene.
    w.advance(snow_test::kSlide + 200);
    w.retry();
    // Time for the old fade to have finished, had it lived on into the new visit.
    w.advance(3000);
    EXPECT_EQ(w.snow()->ending(), std::nullopt);
    EXPECT_FALSE(w.snow()->skelo(skel::korogaru1)->isAnimationStarted());
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_TRUE(w.unlocks().empty());
}

} // namespace
