// The prologue (the heroine skeleton's "prologue") reaching play once, whether it ends or is
// skipped; the retry without it; the counted pause and the story's halts that outlast pauses.
#include "town_world.h"

#include <gtest/gtest.h>

namespace {

using namespace town_test;

TEST(TownPrologue, PlaysToTheRunWithTheItemBarHiddenAndTheSkipShown) {
    World w;
    w.play();
    EXPECT_EQ(w.heroine(), "prologue");
    EXPECT_FALSE(w.town()->itemList()->group()->isVisible);
    EXPECT_TRUE(w.skipShown());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/14mario.mp3");
    // Stops three frames short of the prologue's end, so that frame rounding cannot already have
    // started the run.
    w.advance(kPrologueLength - 3 * kFrame);
    EXPECT_FALSE(w.running());
    ASSERT_TRUE(w.waitRun());
    EXPECT_EQ(w.road().shows(), 1);
    EXPECT_FALSE(w.skipShown());
    EXPECT_TRUE(w.town()->itemList()->group()->isVisible);
    // Time for a late second handover to show itself: it would raise the count to 2.
    w.advance(3000);
    EXPECT_EQ(w.road().shows(), 1);
}

// The parameter is how many milliseconds the prologue has played when the skip is tapped.
class TownPrologueSkip : public ::testing::TestWithParam<double> {};

TEST_P(TownPrologueSkip, ASkipAtAnyMomentStartsPlayOnce) {
    World w;
    w.play();
    w.advance(GetParam());
    ASSERT_TRUE(w.tapSkip());
    EXPECT_FALSE(w.skipShown());
    EXPECT_EQ(w.road().shows(), 1);
    ASSERT_TRUE(w.waitRun());
    // A whole prologue length more passes the moment where its own end would have come, even after
    // the earliest skip.
    w.advance(kPrologueLength);
    EXPECT_EQ(w.road().shows(), 1);
    EXPECT_EQ(w.heroine(), "run");
}

// The name is the time cut to whole milliseconds, 1000.0 giving "at1000", so two values within one
// millisecond would clash.
INSTANTIATE_TEST_SUITE_P(Town, TownPrologueSkip, ::testing::Values(World::kSettle, 1000.0, 5900.0),
                         [](const auto& info) { return "at" + std::to_string(static_cast<int>(info.param)); });

TEST(TownRetry, StartsAtOnceWithoutThePrologueAndEveryFlagAtItsStart) {
    World w;
    w.playRun();
    w.until(6000);
    // Broken before the retry, so that the flag and the bridge's picture have something to be put
    // back from.
    w.breakBridge();
    w.retry();
    EXPECT_NE(w.heroine(), "prologue");
    EXPECT_FALSE(w.skipShown());
    EXPECT_EQ(w.state().tapCounter, 0);
    EXPECT_FALSE(w.state().broken);
    ASSERT_TRUE(w.waitRun());
    w.advance(600);
    EXPECT_EQ(w.heroine(), "run");
    EXPECT_TRUE(w.object(mario::key::bridge)->isVisible);
}

TEST(TownPause, TwoNestedPausesNeedTwoResumes) {
    World w;
    w.playRun();
    w.until(3000);
    w.town()->pauseAnimation();  // the resume interstitial
    w.town()->pauseAnimation();  // the menu over it
    const double x = w.roadX();
    // Takes back one of the two pauses, so the road must stay at x and the heroine's animation
    // still reads as empty.
    w.town()->resumeAnimation();
    w.advance(500);
    EXPECT_DOUBLE_EQ(w.roadX(), x);
    EXPECT_EQ(w.heroine(), "");
    w.town()->resumeAnimation();
    w.advance(500);
    // The road's x falls as she runs, so a smaller value means the scroll goes on.
    EXPECT_LT(w.roadX(), x);
    EXPECT_EQ(w.heroine(), "run");
}

// The story's halts: the bridge climb's "pause" and the aunt's splash.
struct HaltCase {
    const char* name;
    double at;  // ms after "run_start", inside the halt
};

class TownHalt : public ::testing::TestWithParam<HaltCase> {};

TEST_P(TownHalt, AMenuOpenedAndClosedMeanwhileKeepsTheScrollHalted) {
    World w;
    w.playRun();
    w.until(GetParam().at);
    // Without a halt in force here the unchanged x below would prove nothing about it.
    ASSERT_TRUE(w.state().stop);
    const double x = w.roadX();
    // The menu's callbacks are called directly; closing may undo the menu's own pause but not the
    // story's halt.
    w.town()->menuList()->menu().onOpen();
    w.advance(300);
    w.town()->menuList()->menu().onClose();
    w.advance(300);
    EXPECT_DOUBLE_EQ(w.roadX(), x);
}

// Both checks must end inside the halt: on the bridge it begins at 8300 and lifts at 9800, while
// the test looks from 9000 to 9600.
INSTANTIATE_TEST_SUITE_P(Town, TownHalt,
                         ::testing::Values(HaltCase{"onTheBridge", 8300 + 700}, HaltCase{"atTheAunt", 22300 + 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TownHalt, TheHaltOutlastsAResumeOfItsTween) {
    World w;
    w.playRun();
    w.until(8300 + 700);
    ASSERT_TRUE(w.state().stop);
    const double x = w.roadX();
    // Resumes the road's tween by its tag, past the town's own resume; the road must hold still
    // because the halt itself is still set.
    w.host->engine().tweens().resumeTag(mario::kRoadTag);
    w.advance(300);
    EXPECT_DOUBLE_EQ(w.roadX(), x);
    w.until(8300 + 1500 + 300);  // "resume" lifts it
    EXPECT_FALSE(w.state().stop);
    EXPECT_LT(w.roadX(), x);
}

TEST(TownDog, ATapRepeatsItsSixSecondSceneWithTapsBlockedMeanwhile) {
    World w;
    ASSERT_TRUE(w.landBesideDog());
    // The second round shows that the first left the dog ready to be tapped again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(w.tapObject(mario::key::buruzou));
        w.advance(2 * kFrame);
        EXPECT_TRUE(w.town()->tapFilter()->isBlocking());
        EXPECT_TRUE(w.road().groups().picture(mario::key::buruzou, "nemui")->isVisible);
        w.advance(5000);
        EXPECT_TRUE(w.road().group(mario::key::hukidashi)->isVisible);
        // With the two frames and the 5000 ms before, this ends two frames past the six seconds,
        // when the block and the bubble must be gone.
        w.advance(1000);
        EXPECT_FALSE(w.town()->tapFilter()->isBlocking());
        EXPECT_FALSE(w.road().group(mario::key::hukidashi)->isVisible);
    }
    EXPECT_FALSE(w.town()->ending().has_value());
}

} // namespace
