// The park's three endings from play: each trigger, the result overlay opening when its
// animation completes with its parameters, the model told after the overlay opened; the
// replays (nothing told, back to the collection) and the skip of a seen ending.
#include "park_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"

#include <gtest/gtest.h>

namespace {

using park_test::kBossLength;
using park_test::kFrame;
using park_test::kHatiLength;
using park_test::kSuccessLength;
using park_test::World;

// A missing "cleared" key reads as false, so a fresh stage counts as not cleared.
bool cleared(World& w) { return w.stage().stageData.value("cleared", false); }
// Ending 1 is recorded as the stage's "cleared" flag, while the misses 2 and 3 are looked up in
// the unlocked endings. A test that asked only one of the two would overlook the other kind.
bool told(World& w, int n) { return n == 1 ? cleared(w) : w.stage().isUnlockedEnding(n); }
std::string resultOf(int n) { return n == 1 ? "clear" : "miss"; }

// The result opens when the animation completes, and only then is the model told.
void expectResultAfter(World& w, int n, double length) {
    // The length counts from the moment of the call, so a caller that has already advanced must
    // pass only the rest. Stopping 3 frames (50 ms) short and then allowing 8 frames (133 ms)
    // accepts a result from about 50 ms before the nominal end to 83 ms after it.
    w.advance(length - 3 * kFrame);
    EXPECT_EQ(w.overlay(), "") << "too early";
    EXPECT_FALSE(told(w, n));
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 8 * kFrame));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", resultOf(n)}, {"ending", n}}));
    // Comparing with a list of exactly one entry checks two things at once: the result overlay was
    // already open at the unlock, and no second unlock was recorded.
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    EXPECT_TRUE(told(w, n));
}

// The first checks run with no time advanced after the tap, so the bars, the walk timer and the
// sleeping dog's group must go in the tap's own handling. The music is the exception, as it
// changes later from within the animation.
TEST(ParkBossDog, ATapOnTheSleepingBossDogWakesHimIntoTheMissOfEndingTwo) {
    World w;
    w.playPark();
    w.look(0);
    w.tapArea("bossDog");
    ASSERT_TRUE(w.ended(2));
    EXPECT_FALSE(w.park()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.park()->menuList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());  // never seen: no skip button yet
    EXPECT_FALSE(w.park()->visit()->timer(game::ribbon::timer::kanojoWalks).has_value());
    EXPECT_FALSE(w.layer().group(game::ribbon::key::bossInu)->isVisible);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/1normal.mp3");  // until its "bgm_change"
    // This stops 7000 ms into the 8000 ms animation to look at the music. The helper below then
    // gets the remaining 1000 ms, so the whole length is still measured from the tap.
    w.advance(kBossLength - 1000);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/16sippai.mp3");
    expectResultAfter(w, 2, 1000);
    EXPECT_FALSE(cleared(w));
}

// The view starts at 0 and must end at exactly -110, where the boss dog's ending is played. The
// two extra frames let the 400 ms scroll finish before the position is compared.
TEST(ParkBossDog, TheTapBringsTheParkToHimFirst) {
    World w;
    w.playPark();
    w.look(0);
    w.tapArea("bossDog");
    w.advance(400 + 2 * kFrame);  // the view's default scroll time
    EXPECT_DOUBLE_EQ(w.scrollX(), -110);
}

// The target is the key of a drop area in the scene's views, and viewX is the scroll position set
// before the drag, since the drag aims at where the area lies at that moment. The name serves only
// as the suffix of the test's name.
struct BallCase {
    const char* name;
    const char* target;
    double viewX;
};

class ParkBall : public ::testing::TestWithParam<BallCase> {};

TEST_P(ParkBall, TheBallThrownAtTheBeesOrTheBoyfriendEndsInTheMissOfEndingThree) {
    const auto& c = GetParam();
    World w;
    w.playPark();
    ASSERT_TRUE(w.take("ball", -640));
    EXPECT_FALSE(w.layer().group(game::ribbon::key::ball)->isVisible);
    w.look(c.viewX);
    ASSERT_TRUE(w.give("ball", c.target));
    ASSERT_TRUE(w.ended(3));
    EXPECT_EQ(w.slotOf("ball"), -1);  // out of the bar
    EXPECT_FALSE(w.layer().group(game::ribbon::key::kanojo)->isVisible);
    EXPECT_TRUE(w.layer().group(game::ribbon::key::hatiSu)->isVisible);
    // The hive is still visible right after the drop and goes about 100 ms later, together with
    // the dog and the bee skeleton. Checking both moments pins the order: the heroine is hidden at
    // once, the rest only after the delay.
    w.advance(100 + 2 * kFrame);
    EXPECT_FALSE(w.layer().group(game::ribbon::key::hatiSu)->isVisible);
    EXPECT_FALSE(w.layer().group(game::ribbon::key::buruzou)->isVisible);
    EXPECT_FALSE(w.layer().skelo(game::ribbon::skel::bee)->group()->isVisible);
    // The 100 ms and 2 frames spent above are taken off, so the result is still expected 10000 ms
    // after the drop.
    expectResultAfter(w, 3, kHatiLength - 100 - 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Park, ParkBall,
                         ::testing::Values(BallCase{"Beehive", "failureballHati", -640},
                                           BallCase{"Boyfriend", "failureballKareshi", -1280}),
                         [](const auto& info) { return std::string(info.param.name); });

// A true from give means that the drag was made, not that the item was accepted: here it succeeds
// and the ball is back in slot 0. Acceptance has to be read from the slot or from the ending.
TEST(ParkBall, DroppedElsewhereItGoesBackToItsSlot) {
    World w;
    w.playPark();
    ASSERT_TRUE(w.take("ball", -640));
    ASSERT_TRUE(w.give("ball", "successRibbon"));
    EXPECT_FALSE(w.park()->ending());
    EXPECT_EQ(w.slotOf("ball"), 0);
}

// The order of the steps is fixed, because getRibbon hands over the crown that makeCrown leaves in
// the bar, and the last drag needs the ribbon it brings back.
TEST(ParkClear, FlowersCrownAndRibbonOnTheDogClearTheStage) {
    World w;
    w.playPark();
    ASSERT_TRUE(w.makeCrown());
    ASSERT_TRUE(w.getRibbon());
    w.look(-640);
    ASSERT_TRUE(w.give("ribbon", "successRibbon"));
    ASSERT_TRUE(w.ended(1));
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/18seikou.mp3");
    EXPECT_FALSE(w.layer().group(game::ribbon::key::buruzou)->isVisible);
    expectResultAfter(w, 1, kSuccessLength);
}

// --- Replays and skips.

class ParkReplay : public ::testing::TestWithParam<int> {};

// The ending is marked as seen before the replay starts, and the skip button is expected from the
// start. The extra 1000 ms past the animation's length leaves time for the return to the
// collection, which must resume exactly once, with no result parameters set.
TEST_P(ParkReplay, PlaysTheEndingOverTheCollectionAndTellsNothing) {
    const int n = GetParam();
    // The leading 0 is a filler, so the ending's number 1 to 3 can be used directly as the index.
    const double lengths[] = {0, kSuccessLength, kBossLength, kHatiLength};
    World w;
    w.stage().endings.at(n)->setUnlockedForDebug(true);
    w.replay(n);
    ASSERT_TRUE(w.ended(n));
    EXPECT_EQ(w.layer().shows(), 0);  // play never starts in a replay
    EXPECT_TRUE(w.skipShown());
    w.advance(lengths[n] + 1000);
    EXPECT_EQ(w.collection()->resumes, 1);
    EXPECT_TRUE(w.resultParams().is_null());
    EXPECT_TRUE(w.unlocks().empty());
    EXPECT_FALSE(cleared(w));
}

INSTANTIATE_TEST_SUITE_P(Park, ParkReplay, ::testing::Values(1, 2, 3));

// The unlock is set before play begins, and that makes the skip button appear here, unlike on a
// first viewing. The skip comes 1000 ms into an animation of 8000 ms, so a result within the next
// 1000 ms cannot come from its natural end. An empty unlock list shows that an ending already seen
// is not reported twice.
TEST(ParkSkip, ASeenEndingsSkipOpensTheResultAtOnceAndTellsNothingAgain) {
    World w;
    w.stage().endings.at(2)->setUnlockedForDebug(true);
    w.playPark();
    w.look(0);
    w.tapArea("bossDog");
    w.advance(1000);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 1000));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 2}}));
    EXPECT_TRUE(w.unlocks().empty());
    EXPECT_FALSE(w.layer().skelo(game::ribbon::skel::boss)->isAnimationStarted());
    // The park's loops go on under the result.
    auto& timers = w.host->engine().timers();
    EXPECT_TRUE(timers.isPending(*w.park()->visit()->timer(game::ribbon::timer::newspaper)));
}

// Null result parameters together with one resume of the collection show that the skip of a replay
// bypasses the result overlay.
TEST(ParkSkip, ReplaySkipGoesBackToTheCollection) {
    World w;
    w.stage().endings.at(3)->setUnlockedForDebug(true);
    w.replay(3);
    w.advance(1000);
    ASSERT_TRUE(w.tapSkip());
    w.advance(1000);
    EXPECT_EQ(w.collection()->resumes, 1);
    EXPECT_TRUE(w.resultParams().is_null());
}

} // namespace
