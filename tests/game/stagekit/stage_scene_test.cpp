/*
 * Follows a stage scene from its entry to its hide: prologue, play, a reached ending, the
 * hand-over to the result overlay, the replay of a single ending, and pausing. The world holds the
 * composer, the model and the recording frame, while the test stage counts its prologues, play
 * starts, ticks and endings. Much of this runs on timers, so a test first makes its call, then
 * advances the clock, then looks. Tests of stage options build their own world, because the
 * options go in through its constructor.
 */
#include "support/test_stage.h"

#include "game/models/ending.h"
#include "game/models/stage.h"

#include <gtest/gtest.h>

namespace {

using test::StageWorld;
using test::TestStage;

class StageSceneTest : public ::testing::Test {
protected:
    StageWorld w;
    eng::Engine& engine() { return w.host.engine(); }
    // Dereferences the current stage, so a test has to enter or replay before using it.
    TestStage& stage() { return *w.stage(); }
};

TEST_F(StageSceneTest, EnteredPlaysThePrologueThenThePlay) {
    w.enter();
    ASSERT_NE(w.stage(), nullptr);
    EXPECT_EQ(stage()._stage, &w.model());
    EXPECT_EQ(stage().prologues, 1);
    // Nothing has moved the clock yet: the prologue has begun, and the play waits until it is
    // over.
    EXPECT_EQ(stage().playStarts, 0);
    w.advance(1000);
    EXPECT_EQ(stage().playStarts, 1);
    EXPECT_EQ(w.frame.count("show:footer"), 1);
}

TEST_F(StageSceneTest, EndingOpensTheOverlayBeforeTheModelHears) {
    w.enter({{"retry", true}});
    ASSERT_TRUE(stage().reach(2));
    EXPECT_FALSE(stage().reach(1));  // the first decisive act wins
    w.advance(600);
    ASSERT_NE(w.result(), nullptr);
    ASSERT_EQ(w.result()->shown.size(), 1u);
    EXPECT_EQ(w.result()->shown[0], (eng::SceneParams{{"result", "miss"}, {"ending", 2}}));
    // Recorded when the overlay was shown. The ending was still locked then and is unlocked by
    // now, so the result scene can still see at its show that the ending is new.
    EXPECT_FALSE(w.result()->endingUnlockedAtShow[0]);
    EXPECT_TRUE(w.model().endings.at(2)->isUnlocked());
    EXPECT_EQ(stage().endingsPlayed, std::vector<int>{2});
    EXPECT_EQ(w.composer->overlaySceneName(), game::StageScene::kResultOverlay);
}

TEST_F(StageSceneTest, ClearEndingClearsTheStage) {
    w.enter({{"retry", true}});
    // Ending 1 is the clearing one. Ending 2, used above, gives "miss" instead.
    stage().reach(1);
    w.advance(600);
    EXPECT_EQ(w.result()->shown.at(0)["result"], "clear");
    EXPECT_TRUE(w.model().isCleared());
}

TEST_F(StageSceneTest, RetryFromTheResultSkipsThePrologueAndShowsTheFooterAgain) {
    w.enter();
    w.advance(1000);
    stage().reach(2);
    w.advance(600);
    // Entering again while the result overlay is open also closes it. The stage's counters carry
    // over: prologues stays at 1, playStarts goes from 1 to 2.
    w.enter({{"retry", true}});
    EXPECT_EQ(w.result()->hides, 1);
    EXPECT_EQ(stage().prologues, 1);
    EXPECT_EQ(stage().playStarts, 2);
    EXPECT_EQ(w.frame.count("show:footer"), 2);
    EXPECT_EQ(w.frame.count("remove:footer"), 1);
    // A fresh visit: its ending can be reached again.
    EXPECT_TRUE(stage().reach(1));
}

TEST_F(StageSceneTest, ReplayPlaysOneEndingUnlocksNothingAndResumesTheParent) {
    const std::string name = w.model().endings.at(2)->getTitle();
    w.replay(name);
    ASSERT_NE(w.stage(), nullptr);
    EXPECT_EQ(stage().prologues, 0);
    EXPECT_EQ(stage().playStarts, 0);
    // The ending begins within the replay call itself, with no prologue or play before it and no
    // clock step needed.
    EXPECT_EQ(stage().endingsPlayed, std::vector<int>{2});
    // The replayed ending already holds the visit's one decisive act, so another is refused.
    EXPECT_FALSE(stage().reach(1));
    w.advance(600);
    EXPECT_EQ(w.composer->overlaySceneName(), "");
    EXPECT_EQ(w.result(), nullptr);
    EXPECT_FALSE(w.model().endings.at(2)->isUnlocked());
    EXPECT_EQ(w.beneath()->resumes, 1);
}

TEST_F(StageSceneTest, ReplayCutShortByItsHideUnlocksNothing) {
    // The clearing ending is chosen on purpose: a hand-over that came late, after the hide, would
    // show as a cleared stage.
    w.replay(w.model().endings.at(1)->getTitle());
    w.composer->hideOverlay();
    w.advance(1000);
    EXPECT_FALSE(w.model().isCleared());
    EXPECT_EQ(w.result(), nullptr);
    EXPECT_EQ(w.beneath()->resumes, 1);
}

TEST_F(StageSceneTest, ReplayOfAnUnknownEndingHidesAtOnce) {
    w.replay("no such ending");
    // Checked without advancing the clock, so the overlay must be gone by the time the replay call
    // returns.
    EXPECT_EQ(w.composer->overlaySceneName(), "");
    EXPECT_TRUE(stage().endingsPlayed.empty());
}

TEST_F(StageSceneTest, UnknownStageLeadsBackToTheStageList) {
    game::StageOptions o;
    o.stageId = "no_such_stage";
    // Registered by hand because the world's own stage has a model, and this id must find none.
    w.composer->registerScene("scenes.no_such_stage", [o] { return std::make_unique<TestStage>(game::StageFrameHooks{}, o); });
    w.composer->gotoScene("scenes.no_such_stage");
    w.advance(50);
    EXPECT_EQ(w.composer->currentSceneName(), game::StageScene::kStageList);
}

TEST_F(StageSceneTest, HideLeavesNoTimerTweenOrSkeletonRunning) {
    w.enter({{"retry", true}});
    // Still read after the scene is left, so these checks need the stage object to outlive its
    // hide.
    auto& s = stage();
    stage().reach(2);  // the ending timer is pending too
    // The handles are copied before the hide, so the engine is asked about the old ones whatever
    // the stage does with its fields.
    auto tick = s.tickTimer;
    auto tween = s.playTween;
    auto skeleton = s.skeleton;
    ASSERT_TRUE(engine().timers().isPending(tick));
    w.composer->gotoScene(game::StageScene::kStageList);
    // Long enough for a forgotten timer to fire: the hand-over needs no more than 600 ms elsewhere
    // in these tests.
    w.advance(2000);
    EXPECT_FALSE(engine().timers().isPending(tick));
    EXPECT_FALSE(engine().tweens().isActive(tween));
    EXPECT_FALSE(skeleton->started);
    EXPECT_EQ(s._stage, nullptr);
    EXPECT_EQ(s.endingsPlayed, std::vector<int>{2});
    EXPECT_EQ(w.result(), nullptr);  // the hand-over never came
}

TEST_F(StageSceneTest, PauseStopsTweensTimersAndSkeletonsAndResumesOnlyThose) {
    w.enter({{"retry", true}});
    auto& s = stage();
    // Paused before pauseAnimation runs, so it is not among the timers that call stops, and the
    // resume must leave it paused.
    auto own = s.visit()->after("own pause", 100, [](const eng::TimerEvent&) {});
    engine().timers().pause(own);  // paused by the stage itself
    auto step = engine().timers().after(100, [](const eng::TimerEvent&) {}, 0);
    // Made directly on the engine and known to the stage only through this table, so a pause has
    // to look there as well as at the visit's own timers.
    s.visit()->timers().store("step", step);  // a step list's timer in the visit's table
    s.pauseAnimation();
    EXPECT_TRUE(engine().timers().isPaused(step));
    EXPECT_TRUE(engine().tweens().isPaused(s.playTween));
    EXPECT_TRUE(engine().timers().isPaused(s.tickTimer));
    EXPECT_FALSE(s.skeleton->started);
    // The count is compared across 500 ms of pause, which shows that the timer stands still and is
    // not merely marked as paused.
    int ticks = s.ticks;
    w.advance(500);
    EXPECT_EQ(s.ticks, ticks);
    s.resumeAnimation();
    EXPECT_FALSE(engine().tweens().isPaused(s.playTween));
    EXPECT_FALSE(engine().timers().isPaused(s.tickTimer));
    EXPECT_TRUE(engine().timers().isPaused(own));
    EXPECT_FALSE(engine().timers().isPaused(step));
    EXPECT_TRUE(s.skeleton->started);
    w.composer->gotoScene(game::StageScene::kStageList);
    w.advance(20);
    EXPECT_FALSE(engine().timers().isPending(step));
    // Once the scene is left, the lists used for resuming must be empty, or a later resume could
    // reach into a finished visit.
    EXPECT_TRUE(s.activeTimers.empty());
    EXPECT_TRUE(s.activeSkelos.empty());
}

// With counting, two pauses need two resumes: the count goes 2, 1, 0 and the play runs only at 0.
// Without it the first resume already sets everything going.
struct NestedCase {
    bool counted;
    bool runningAfterFirstResume;
};

class NestedPauseTest : public ::testing::TestWithParam<NestedCase> {};

TEST_P(NestedPauseTest, TwoPausesThenResumes) {
    auto o = TestStage::defaultOptions();
    o.countsPauses = GetParam().counted;
    StageWorld w(o);
    w.enter({{"retry", true}});
    auto& s = *w.stage();
    auto& timers = w.host.engine().timers();
    s.pauseAnimation();  // the hint popup
    s.pauseAnimation();  // the resume interstitial
    s.resumeAnimation(); // the advert closes
    EXPECT_EQ(!timers.isPaused(s.tickTimer), GetParam().runningAfterFirstResume);
    EXPECT_EQ(s.skeleton->started, GetParam().runningAfterFirstResume);
    // In the uncounted case everything is running already, so this resume must change nothing and
    // must leave pauseCount at 0.
    s.resumeAnimation(); // the popup closes
    EXPECT_FALSE(timers.isPaused(s.tickTimer));
    EXPECT_TRUE(s.skeleton->started);
    EXPECT_EQ(s.pauseCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Counting, NestedPauseTest,
                         ::testing::Values(NestedCase{false, true}, NestedCase{true, false}));

TEST(StageSceneOptions, IdleInterstitialOffWhileShownWhereTheStageAsks) {
    auto o = TestStage::defaultOptions();
    o.switchesIdleOff = true;
    StageWorld w(o);
    w.enter();
    EXPECT_EQ(w.frame.count("idleOff"), 1);
    w.composer->gotoScene(game::StageScene::kStageList);
    w.advance(20);
    EXPECT_EQ(w.frame.count("idleOn"), 1);
}

TEST(StageSceneOptions, ShowOverlaySceneCancelsTheTimersWhereTheStageHasIt) {
    auto o = TestStage::defaultOptions();
    o.hasShowOverlayScene = true;
    StageWorld w(o);
    w.enter({{"retry", true}});
    auto tick = w.stage()->tickTimer;
    w.stage()->reach(1);
    w.advance(600);
    // No scene change happens here, so it is the opening of the result overlay that cancels the
    // tick, not a hide.
    EXPECT_FALSE(w.host.engine().timers().isPending(tick));
}

} // namespace
