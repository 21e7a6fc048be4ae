// The street's three endings from play: each trigger, the result overlay opening at the time
// its sequence ends with its parameters, the model told after the overlay opened; the replays
// (nothing told, no costume, back to the collection) and the skips.
#include "street_world.h"
#include "support/ending_result.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"

#include <gtest/gtest.h>

namespace {

using street_test::kFrame;
using street_test::kZombieLength;
using street_test::World;
namespace hw = game::halloween;

// Ending 1 is the stage's clear, so this stays false after the zombie and Dracula endings and
// after a replay.
bool cleared(World& w) { return test::modelTold(w, 1); }
using test::expectResultAfter;

// Giving the key spends it at once and hides the item bar, the menu and the walkers. From then on
// the ending runs by time alone: the music changes at 6000 ms, the zombies' skeleton starts at
// 6500 ms, and the result opens when the skeleton has played its length.
TEST(StreetZombies, TheKeyOnTheLeftDoorLetsTheZombiesOut) {
    World w;
    w.playStreet();
    ASSERT_TRUE(w.takeKey());
    EXPECT_TRUE(w.flags().hasKey);
    ASSERT_TRUE(w.give("key", {26, 520}));
    ASSERT_TRUE(w.ended(2));
    EXPECT_EQ(w.slotOf("key"), -1);
    EXPECT_FALSE(w.street()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.street()->menuList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());  // never seen: no skip button yet
    EXPECT_FALSE(w.street()->visit()->timer(hw::timer::doorRattle).has_value());
    EXPECT_FALSE(w.layer().group(hw::key::walkerLayer)->isVisible);
    EXPECT_TRUE(w.street()->skipBtn()->filter().isBlocking());  // its blocker keeps taps off the street
    // The two advances stop one frame before and one frame after 6000 ms, which pins the music
    // change to that moment.
    w.advance(6000 - kFrame);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/2halloween.mp3");
    EXPECT_FALSE(w.layer().scene().skelo(hw::skel::zombies)->isAnimationStarted());
    w.advance(2 * kFrame);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/19zombie.mp3");
    // Counted from about 6000 ms, so the whole ending lasts 6500 ms plus kZombieLength, the same
    // total the replay test lists for ending 2.
    expectResultAfter(w, 2, 500 + kZombieLength);
    EXPECT_FALSE(cleared(w));
}

} // namespace

namespace {

TEST(StreetZombies, ASkipBeforeTheAnimationOpensTheResultAtOnceAndTheZombiesNeverCome) {
    World w;
    // The skip button appears only for an ending already seen, so the ending has to be unlocked
    // before it starts.
    w.stage().endings.at(2)->setUnlockedForDebug(true);
    w.playStreet();
    ASSERT_TRUE(w.takeKey());
    ASSERT_TRUE(w.give("key", {26, 520}));
    w.advance(3000);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 10 * kFrame));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 2}}));
    EXPECT_TRUE(w.stage().isUnlockedEnding(2));
    // Waits past the moment the unskipped ending would have finished. The skeleton was due 3500 ms
    // after the skip, so a step left running would show up here.
    w.advance(6000 + kZombieLength);
    EXPECT_FALSE(w.layer().scene().skelo(hw::skel::zombies)->isAnimationStarted());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/21sippai2.mp3");  // the result's music
}

TEST(StreetZombies, InCostumeTheAnimationWaitsForHerCostumeToDissolve) {
    World w;
    w.playStreet();
    ASSERT_TRUE(w.takeKey());
    // The flag is set directly instead of playing through the costume's scene. It has to be up
    // before the key is given, because her first picture at the door is already the costumed one.
    w.flags().isWitch = true;
    ASSERT_TRUE(w.give("key", {26, 520}));
    EXPECT_TRUE(w.layer().picture(hw::key::kanojo, "m_doa_akeru1")->isVisible);
    w.advance(7000);
    EXPECT_TRUE(w.layer().picture(hw::key::kanojo, "m_doa_akeru4")->isVisible);
    EXPECT_FALSE(w.layer().scene().skelo(hw::skel::zombies)->isAnimationStarted());
    // 7000 + 1000 puts the start of the animation at about 8000 ms, 1500 ms later than without the
    // costume.
    expectResultAfter(w, 2, 1000 + kZombieLength);
}

// The black cover before the zombies and the smoke under the carried heroine go once faded.
TEST(StreetZombies, TheBlackCoverGoesOnceItHasFadedAway) {
    World w;
    w.playStreet();
    ASSERT_TRUE(w.takeKey());
    // Counted before the key is given, so that what the ending adds to the layer can be told from
    // what was already there.
    const auto before = w.layer().layer()->children().size();
    ASSERT_TRUE(w.give("key", {26, 520}));
    w.advance(6000 + 500 + kFrame);
    EXPECT_TRUE(w.layer().scene().skelo(hw::skel::zombies)->isAnimationStarted());
    EXPECT_EQ(w.layer().layer()->children().size(), before + 2);  // the cover and the zombies
    // By about 7100 ms after the key the cover must be removed from the layer, not just
    // transparent; the one extra child left is the zombies' skeleton.
    w.advance(100 + 500 + 3 * kFrame);
    EXPECT_EQ(w.layer().layer()->children().size(), before + 1);
}

// The length is in ms from giving the garlic to the result opening; the costume makes it 2500 ms
// longer.
struct DraculaCase {
    const char* name;
    bool witch;
    double length;
};

class StreetDracula : public ::testing::TestWithParam<DraculaCase> {};

// Unlike the key and the lit candle, which leave the bar when given, the garlic stays in its slot
// until the ending completes, so its slot is checked both at the start and after the result.
TEST_P(StreetDracula, GarlicOnAWalkingDraculaGetsTheHeroineCarriedOff) {
    const auto& c = GetParam();
    World w;
    w.playStreet();
    ASSERT_TRUE(w.takeGarlic());
    w.flags().isWitch = c.witch;
    auto dracula = w.waitFor(hw::key::dracula);
    // Taken once Dracula is walking but before the garlic is given; the same count at the end
    // shows that the ending left nothing behind in the layer.
    const auto children = w.layer().layer()->children().size();
    ASSERT_TRUE(w.giveTo("garlic", dracula));
    ASSERT_TRUE(w.ended(3));
    EXPECT_GE(w.slotOf("garlic"), 0);  // until the ending completes
    EXPECT_FALSE(w.layer().group(hw::key::walkerLayer)->isVisible);
    EXPECT_FALSE(w.layer().picture(hw::key::kanojoShadow, "kage")->isVisible);
    // Stops 1500 ms before the end, while she is still being carried and the street's music still
    // plays; the remaining 1500 ms are then left for the result check.
    w.advance(c.length - 1500);
    EXPECT_TRUE(w.layer().picture(hw::key::carried, "turesaru6")->isVisible);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/2halloween.mp3");
    expectResultAfter(w, 3, 1500);
    EXPECT_EQ(w.slotOf("garlic"), -1);
    EXPECT_EQ(w.layer().flapChannel, 0);
    EXPECT_EQ(w.layer().layer()->children().size(), children);  // the smoke went as it faded
}

INSTANTIATE_TEST_SUITE_P(Street, StreetDracula,
                         ::testing::Values(DraculaCase{"Plain", false, 15000}, DraculaCase{"InCostume", true, 17500}),
                         [](const auto& info) { return std::string(info.param.name); });

// The wings loop from 500 ms after the lift to the end of the rise; a skip stops them at any
// moment, and the garlic leaves the bar then too.
class StreetDraculaSkip : public ::testing::TestWithParam<double> {};

// The parameter is the time of the skip in ms after the garlic. With the sound loaded at 4000 and
// played at 4500, 1000 falls before loading, 4200 between loading and playing, and 6000 after the
// loop has begun.
TEST_P(StreetDraculaSkip, StopsTheWingsAndTakesTheGarlic) {
    World w;
    w.stage().endings.at(3)->setUnlockedForDebug(true);
    w.playStreet();
    ASSERT_TRUE(w.takeGarlic());
    ASSERT_TRUE(w.giveTo("garlic", w.waitFor(hw::key::dracula)));
    w.advance(GetParam());
    ASSERT_TRUE(w.tapSkip());
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 10 * kFrame));
    EXPECT_EQ(w.slotOf("garlic"), -1);
    EXPECT_EQ(w.layer().flapChannel, 0);
    EXPECT_FALSE(w.layer().flapSound);
    // For the skip at 4200 the start due at 4500 falls inside this wait, so a sound still
    // scheduled after the skip would set the channel again.
    w.advance(3000);
    EXPECT_EQ(w.layer().flapChannel, 0);
}

// At 2500 + 1500 the sound is loaded, 500 later it plays.
INSTANTIATE_TEST_SUITE_P(Street, StreetDraculaSkip, ::testing::Values(1000.0, 4200.0, 6000.0));

// Lighting the candle uses up both the candle and the matches, leaving one item in their place,
// and that item is spent as soon as it is given to the walker.
TEST(StreetClear, TheLitCandleOnTheWalkingMummyClearsTheStage) {
    World w;
    w.playStreet();
    ASSERT_TRUE(w.takeLitCandle());
    EXPECT_EQ(w.slotOf("rousoku"), -1);
    EXPECT_EQ(w.slotOf("macci"), -1);
    const auto children = w.layer().layer()->children().size();
    ASSERT_TRUE(w.giveTo("fireRousoku", w.waitFor(hw::key::kareshi)));
    ASSERT_TRUE(w.ended(1));
    EXPECT_EQ(w.slotOf("fireRousoku"), -1);
    EXPECT_FALSE(w.layer().group(hw::key::walkerLayer)->isVisible);
    w.advance(17000);
    EXPECT_TRUE(w.layer().picture(hw::key::kareshi, "clear3_kaeru_b")->isVisible);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/2halloween.mp3");
    // 17000 ms have already run, so 6300 are left of the 23300 the clear takes.
    expectResultAfter(w, 1, 23300 - 17000);
    EXPECT_TRUE(cleared(w));
    EXPECT_EQ(w.layer().layer()->children().size(), children);  // the frogs' smoke went as it faded
}

// The resume interstitial's pause holds the zombies' animation and the rest of the stage.
TEST(StreetPause, ThePauseProtocolHoldsTheZombiesUntilTheResume) {
    World w;
    w.playStreet();
    ASSERT_TRUE(w.takeKey());
    ASSERT_TRUE(w.give("key", {26, 520}));
    // The skeleton starts at 6500 ms, so the pause catches it 1000 ms in.
    w.advance(6500 + 1000);
    auto zombies = w.layer().scene().skelo(hw::skel::zombies);
    ASSERT_TRUE(zombies->isAnimationStarted());
    w.street()->pauseAnimation();
    w.street()->pauseAnimation();  // not counted: one resume is enough
    EXPECT_FALSE(zombies->isAnimationStarted());
    // Twice the animation's length is more than the ending had left, so without the hold the
    // result would have opened by now.
    w.advance(2 * kZombieLength);
    EXPECT_EQ(w.overlay(), "");
    w.street()->resumeAnimation();
    EXPECT_TRUE(zombies->isAnimationStarted());
    // Only the unplayed part remains: the resume continues the animation instead of restarting it.
    expectResultAfter(w, 2, kZombieLength - 1000);
}

// The pause comes 1000 ms into a 2000 ms tick. The 10000 ms spent paused would otherwise bring
// five more ticks; after the resume the second one comes when the remaining 1000 ms have run.
TEST(StreetPause, ThePauseProtocolHoldsTheParade) {
    World w;
    w.playStreet();
    ASSERT_TRUE(w.advanceUntil([&] { return w.parade().ticks() == 1; }, 2100));
    auto jason = w.parade().walkers().back();
    w.advance(1000);
    w.street()->pauseAnimation();
    const double x = jason->group->x;
    w.advance(10000);
    EXPECT_EQ(w.parade().ticks(), 1);
    EXPECT_DOUBLE_EQ(jason->group->x, x);
    w.street()->resumeAnimation();
    w.advance(1000 + 2 * kFrame);
    EXPECT_EQ(w.parade().ticks(), 2);
    // The first walker heads right, so moving on means a larger x.
    EXPECT_GT(jason->group->x, x);
}

class StreetReplay : public ::testing::TestWithParam<int> {};

TEST_P(StreetReplay, PlaysTheEndingWithoutTheCostumeOverTheCollectionAndTellsNothing) {
    const int n = GetParam();
    // Indexed by ending number, with index 0 as filler. These are the lengths without the costume,
    // since a replay never wears it: Dracula's is 15000, not 17500.
    const double lengths[] = {0, 23300, 6500 + kZombieLength, 15000};
    World w;
    w.stage().endings.at(n)->setUnlockedForDebug(true);
    w.replay(n);
    ASSERT_TRUE(w.ended(n));
    EXPECT_EQ(w.layer().shows(), 0);  // no parade, no look-around
    EXPECT_FALSE(w.layer().flags.isWitch);
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_TRUE(w.skipShown());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/2halloween.mp3");
    // Checks 500 ms before the end and 1000 ms after it, so the collection must resume neither
    // early nor twice.
    w.advance(lengths[n] - 500);
    EXPECT_EQ(w.collection()->resumes, 0);
    w.advance(1500);
    EXPECT_EQ(w.collection()->resumes, 1);
    // No parameters means that no result overlay was opened; the replay returns straight to the
    // collection.
    EXPECT_TRUE(w.resultParams().is_null());
    EXPECT_TRUE(w.unlocks().empty());
    EXPECT_FALSE(cleared(w));
}

INSTANTIATE_TEST_SUITE_P(Street, StreetReplay, ::testing::Values(1, 2, 3));

// A skip ends a replay the same way as its natural end does: one resume of the collection, no
// result and no unlock.
TEST(StreetReplay, ASkippedReplayGoesBackToTheCollection) {
    World w;
    w.stage().endings.at(3)->setUnlockedForDebug(true);
    w.replay(3);
    w.advance(1000);
    ASSERT_TRUE(w.tapSkip());
    w.advance(1000);
    EXPECT_EQ(w.collection()->resumes, 1);
    EXPECT_TRUE(w.resultParams().is_null());
    EXPECT_TRUE(w.unlocks().empty());
}

} // namespace
