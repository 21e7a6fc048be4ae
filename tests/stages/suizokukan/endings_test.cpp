// The aquarium's five endings from play: each trigger, the result overlay opening when its
// animation ends (ending 3 by its own last step, with "failure"), its parameters, the model told
// after the overlay opened; a skip of a seen ending (ending 3 then sends "miss"); ending 4's
// delayed end after a skip; the whirlpool at the cover's black; the replays.
#include "aquarium_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"

#include <gtest/gtest.h>

namespace {

using aquarium_test::kFrame;
using aquarium_test::World;
namespace key = aquarium_test::key;
namespace skel = aquarium_test::skel;
namespace timer = aquarium_test::timer;

// A record without the "cleared" key counts as not cleared.
bool cleared(World& w) { return w.stage().stageData.value("cleared", false); }
// Ending 1 is the clear and is read from the stage's "cleared" flag; the other endings are read
// from their own unlock state.
bool told(World& w, int n) { return n == 1 ? cleared(w) : w.stage().isUnlockedEnding(n); }
std::string bgm(World& w) { return w.host->app().sound.bgmFile(); }

// The result opens after `after` ms, not before, and only then is the model told.
void expectResultAfter(World& w, int n, double after, const std::string& result) {
    // The wait stops three frames (50 ms) short of the due time, then allows eight frames. The
    // overlay must therefore open between 50 ms before and about 83 ms after the given moment.
    w.advance(after - 3 * kFrame);
    EXPECT_EQ(w.overlay(), "") << "too early";
    EXPECT_FALSE(told(w, n));
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 8 * kFrame));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", result}, {"ending", n}}));
    // The list holds the overlay that was open at each unlock. One entry naming the result means
    // the model was told once, and with the result already open.
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    EXPECT_TRUE(told(w, n));
}

// Shared by the endings reached in play for the first time. It expects the ending to have begun in
// the same step as the trigger, so call it before advancing the clock.
void expectEndingBegun(World& w, int n) {
    ASSERT_TRUE(w.ended(n));
    EXPECT_FALSE(w.aquarium()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.aquarium()->menuList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());  // never seen: no skip button, taps blocked all the same
    EXPECT_TRUE(w.aquarium()->skipBtn()->filter().isBlocking());
}

// --- Ending 2.

TEST(AquariumLadder, WithoutTheSuitTheLadderDivesIntoEndingTwoEvenBeforeTheCurtain) {
    World w;
    w.start();
    w.tapOn(w.layer().object(key::hashigo));
    expectEndingBegun(w, 2);
    EXPECT_FALSE(w.layer().object(key::walkKanojo)->isVisible);
    EXPECT_FALSE(w.layer().skelo(skel::staffHaveKey)->isAnimationStarted());
    // The timer behind the walking heroine's frames has to be gone, not just her picture hidden,
    // or it would go on changing frames under the ending.
    EXPECT_FALSE(w.aquarium()->visit()->timer(timer::kanojoParapara).has_value());
    EXPECT_TRUE(w.layer().skelo(skel::oboreruEnd)->isAnimationStarted());
    w.advance(3000 + 2 * kFrame);  // past "oboreru"
    EXPECT_EQ(bgm(w), "audio/bgm/16sippai.mp3");
    EXPECT_DOUBLE_EQ(w.scrollX(), -250);  // "tobikomi_start"
    // The time already advanced is taken off the skeleton's 8000 ms, leaving about 4967 ms, so the
    // result is still timed from the ladder tap.
    expectResultAfter(w, 2, aquarium_test::kOboreruLength - 3000 - 2 * kFrame, "miss");
    EXPECT_FALSE(cleared(w));
}

TEST(AquariumLadder, ASeenEndingsSkipOpensTheResultAtOnceAndTellsNothingAgain) {
    World w;
    // The ending is marked as seen before play starts, which is what makes the skip button show.
    // This way of unlocking leaves no entry in unlocks(), so the list can be expected to stay
    // empty.
    w.stage().endings.at(2)->setUnlockedForDebug(true);
    w.start();
    w.tapOn(w.layer().object(key::hashigo));
    w.advance(1000);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 1000));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 2}}));
    EXPECT_TRUE(w.unlocks().empty());
    EXPECT_FALSE(w.layer().skelo(skel::oboreruEnd));  // stopped and dropped
    // Either outcome is accepted: the visit has forgotten the timer, or it still holds a handle
    // that is no longer pending.
    const auto water = w.aquarium()->visit()->timer(timer::chapuchapu);
    EXPECT_TRUE(!water || !w.host->engine().timers().isPending(*water));  // the exit cancels every timer
    // Runs for the skeleton's full length, so that an end callback surviving the skip would have
    // fired by now and told the model.
    w.advance(aquarium_test::kOboreruLength);
    EXPECT_TRUE(w.unlocks().empty());
}

// --- Ending 1.

TEST(AquariumClear, TheFoodOnTheTurtleClearsTheStage) {
    World w;
    w.start();
    // The steps build on one another: the money lies in the tank, the shop gives the food for the
    // money, and the turtle takes the food. Each helper returns false when its item did not reach
    // the bar.
    ASSERT_TRUE(w.intoTheTank());
    ASSERT_TRUE(w.takeMoney());
    ASSERT_TRUE(w.buyFood());
    ASSERT_TRUE(w.give("esa", "kameArea"));
    expectEndingBegun(w, 1);
    EXPECT_EQ(w.slotOf("esa"), -1);
    EXPECT_FALSE(w.layer().object(key::kame)->isVisible);  // the skeleton plays the turtle now
    EXPECT_FALSE(w.layer().object(key::swimKanojo)->isVisible);
    EXPECT_TRUE(w.layer().skelo(skel::sameEnd)->isAnimationStarted());
    expectResultAfter(w, 1, aquarium_test::kSameLength, "clear");
}

TEST(AquariumClear, TheChaseScrollsTheViewFromWhereItStands) {
    World w;
    w.start();
    ASSERT_TRUE(w.intoTheTank());
    ASSERT_TRUE(w.takeMoney());
    ASSERT_TRUE(w.buyFood());
    ASSERT_TRUE(w.give("esa", "kameArea"));
    w.advance(1000);
    EXPECT_DOUBLE_EQ(w.scrollX(), -820);
    EXPECT_EQ(bgm(w), "audio/bgm/18seikou.mp3");  // "kame_move"
    w.advance(1600);
    // The offsets add up from the view's position at the start of the chase: -820 + 600 = -220
    // after 2600 ms, then -520 at 5500 ms and -470 at 7500 ms.
    EXPECT_DOUBLE_EQ(w.scrollX(), -820 + 600);  // two "to_left" in a row
    w.advance(2900);
    EXPECT_DOUBLE_EQ(w.scrollX(), -520);  // "to_right"
    w.advance(2000);
    EXPECT_DOUBLE_EQ(w.scrollX(), -470);  // "to_center"
}

// --- Ending 3.

TEST(AquariumEel, TheEelsRockEndsInTheFailureOfEndingThreeByItsOwnLastStep) {
    World w;
    w.start();
    ASSERT_TRUE(w.intoTheTank());
    w.tapOn(w.layer().object(key::iwaDenki));
    expectEndingBegun(w, 3);
    w.advance(2000 + 2 * kFrame);
    EXPECT_EQ(bgm(w), "audio/bgm/16sippai.mp3");
    EXPECT_TRUE(w.layer().picture(key::unagi, "2_deru")->isVisible);
    // The whole sequence lasts 8000 ms from the tap. Played through, it sends "failure", unlike
    // the other losing endings and unlike its own skip, which send "miss".
    expectResultAfter(w, 3, 8000 - 2000 - 2 * kFrame, "failure");
    // No exit's clean-up at this end: the aquarium's loops run on under the result.
    const auto water = w.aquarium()->visit()->timer(timer::chapuchapu);
    // Stops the test here if the timer is gone, since the next line dereferences the optional.
    ASSERT_TRUE(water.has_value());
    EXPECT_TRUE(w.host->engine().timers().isPending(*water));
}

TEST(AquariumEel, SkippedItSendsMissForTheSameEndingAndTellsNothingAgain) {
    World w;
    w.stage().endings.at(3)->setUnlockedForDebug(true);
    w.start();
    ASSERT_TRUE(w.intoTheTank());
    w.tapOn(w.layer().object(key::iwaDenki));
    w.advance(1000);
    ASSERT_TRUE(w.tapSkip());
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 1000));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 3}}));
    // Runs past the 8000 ms at which the unskipped ending would send "failure". Parameters that
    // still say "miss" show that its last step did not overwrite the result.
    w.advance(8000);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 3}}));  // no game-over step
    EXPECT_TRUE(w.unlocks().empty());
}

// --- Ending 4.

TEST(AquariumOctopus, TheOctopusSquareAnswersOnlyInTheTank) {
    World w;
    w.start();
    // Tapped from outside the tank first: the square takes no notice, and the same tap after the
    // dive starts the ending.
    w.tapOn(w.layer().takoiwa());
    EXPECT_FALSE(w.aquarium()->ending());
    ASSERT_TRUE(w.intoTheTank());
    w.tapOn(w.layer().takoiwa());
    expectEndingBegun(w, 4);
    EXPECT_TRUE(w.layer().skelo(skel::takoEnd)->isAnimationStarted());
    w.advance(1000 + 2 * kFrame);  // past "tako_appear"
    EXPECT_FALSE(w.layer().object(key::tako)->isVisible);
    EXPECT_EQ(bgm(w), "audio/bgm/16sippai.mp3");
    // The result waits a second after the octopus's animation.
    expectResultAfter(w, 4, aquarium_test::kTakoLength - 1000 - 2 * kFrame + 1000, "miss");
}

TEST(AquariumOctopus, ItsDelayedEndDoesNothingAfterASkip) {
    World w;
    w.stage().endings.at(4)->setUnlockedForDebug(true);
    w.start();
    ASSERT_TRUE(w.intoTheTank());
    w.tapOn(w.layer().takoiwa());
    // At 6500 ms the animation has ended at 6000 and the delayed end is due at 7000, so the skip
    // lands between the two.
    w.advance(aquarium_test::kTakoLength + 500);  // the animation done, its second under way
    ASSERT_EQ(w.overlay(), "");
    ASSERT_TRUE(w.tapSkip());
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 1000));
    EXPECT_FALSE(w.layer().skelo(skel::takoEnd));
    // Carries the clock beyond the 7000 ms mark, where the pending end would have opened the
    // result or told the model a second time.
    w.advance(2000);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 4}}));
    EXPECT_TRUE(w.unlocks().empty());
}

// --- Ending 5.

TEST(AquariumSeaweed, TheThirdSeaweedsPopupClosedStartsTheSeahorseThenTheWhirlpoolAtTheCoversBlack) {
    World w;
    w.start();
    ASSERT_TRUE(w.intoTheTank());
    // Pulled out of numeric order, 5, 3 and then 4: the ending follows the third seaweed pulled,
    // not one particular plant.
    for (int n : {5, 3}) {
        w.pull(n);
        ASSERT_TRUE(w.closeItemPopup());
    }
    w.pull(4);
    // Two seconds with the third popup open show that closing it is the trigger, not the pull or
    // the time since.
    w.advance(2000);
    EXPECT_FALSE(w.aquarium()->ending());  // its popup still open
    ASSERT_TRUE(w.closeItemPopup());
    ASSERT_TRUE(w.advanceUntil([&] { return w.ended(5); }, 1000));
    EXPECT_FALSE(w.aquarium()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.layer().object(key::swimKanojo)->isVisible);
    EXPECT_FALSE(w.layer().skelo(skel::staffHaveKey)->isAnimationStarted());
    auto whirl = w.aquarium()->whirlpool()->layer();
    w.advance(aquarium_test::kTatuLength);
    EXPECT_FALSE(whirl->isVisible);  // the cover fades in
    // The fade is given up to 1200 ms after the seahorse's 5000. Waiting for the layer to appear
    // stops the clock at the moment of the switch, when the cover's alpha must be exactly 1.
    ASSERT_TRUE(w.advanceUntil([&] { return whirl->isVisible; }, 1200));
    auto stageLayer = w.layer().layer();
    // The cover is the stage layer's last child, so it is drawn over everything else in that
    // layer.
    auto* cover = stageLayer->child(stageLayer->numChildren() - 1);
    EXPECT_DOUBLE_EQ(cover->alpha, 1);  // black over the zoomed stage layer
    EXPECT_TRUE(w.aquarium()->skelo(skel::uzumakiEnd)->isAnimationStarted());
    // Timed from the whirlpool's appearance, which is when its skeleton starts, and not from the
    // popup or the seahorse.
    expectResultAfter(w, 5, aquarium_test::kUzumakiLength, "miss");
}

// --- Replays.

class AquariumReplay : public ::testing::TestWithParam<int> {};

TEST_P(AquariumReplay, PlaysTheEndingOverTheCollectionAndTellsNothing) {
    const int n = GetParam();
    // Indexed by ending number, with an unused 0 in front. Ending 4 includes its one-second delay
    // (7000 ms in all), and ending 5 adds the seahorse, a second of fade and the whirlpool (10000
    // ms in all).
    const double lengths[] = {0,
                              aquarium_test::kSameLength,
                              aquarium_test::kOboreruLength,
                              8000,
                              aquarium_test::kTakoLength + 1000,
                              aquarium_test::kTatuLength + 1000 + aquarium_test::kUzumakiLength};
    World w;
    w.stage().endings.at(n)->setUnlockedForDebug(true);
    w.replay(n);
    ASSERT_TRUE(w.ended(n));
    EXPECT_EQ(w.layer().shows(), 1);  // the replay's own play under the ending
    EXPECT_TRUE(w.skipShown());
    // The extra 1500 ms leaves time for the return to the collection after the ending's last
    // frame.
    w.advance(lengths[n] + 1500);
    EXPECT_EQ(w.collection()->resumes, 1);
    // Null parameters mean that the result overlay was not opened: a replay ends by resuming the
    // collection.
    EXPECT_TRUE(w.resultParams().is_null());
    EXPECT_TRUE(w.unlocks().empty());
    EXPECT_FALSE(cleared(w));
}

INSTANTIATE_TEST_SUITE_P(Aquarium, AquariumReplay, ::testing::Values(1, 2, 3, 4, 5));

TEST(AquariumReplay, TheOctopusReplayHidesTheWalkingHeroineAndStopsHerFrames) {
    World w;
    w.stage().endings.at(4)->setUnlockedForDebug(true);
    // A replay starts the ending without the road to the tank, so the heroine is still the walking
    // one and it is her picture and timer that must go.
    w.replay(4);
    ASSERT_TRUE(w.ended(4));
    EXPECT_FALSE(w.layer().object(key::walkKanojo)->isVisible);
    EXPECT_FALSE(w.aquarium()->visit()->timer(timer::kanojoParapara).has_value());
}

TEST(AquariumReplay, ASkippedReplayGoesBackToTheCollection) {
    World w;
    w.stage().endings.at(5)->setUnlockedForDebug(true);
    w.replay(5);
    // One second in is still within the seahorse's 5000 ms, so this skip comes before the
    // whirlpool has been shown.
    w.advance(1000);
    ASSERT_TRUE(w.tapSkip());
    w.advance(1000);
    EXPECT_EQ(w.collection()->resumes, 1);
    EXPECT_TRUE(w.resultParams().is_null());
    EXPECT_TRUE(w.unlocks().empty());
}

} // namespace
