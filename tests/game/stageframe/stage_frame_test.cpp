// The stage frame over a small stage: the visit's tables, the road of an
// ending (bars, skip button, wind-down, hand-over), its skip and its replay.
#include "support/test_stage.h"

#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "engine/display/shapes.h"
#include "engine/host/display_query.h"
#include "game/models/ending.h"
#include "game/models/stage.h"
#include "game/app.h"
#include "game/scenes/stage_frame.h"
#include "support/wav_bytes.h"

#include <gtest/gtest.h>

namespace {

using test::StageWorld;

// Two layers and a box; a tap on the box starts ending 1, which runs two steps (at 100 ms and
// at 500 ms, the end) beside an endless tween and an endless timer.
class FrameStage : public game::StageFrame {
public:
    // The stage's row with the given wind-down; its skip cancels every tween and timer.
    static game::StageOptions stageOptions(game::Cut windDown, game::Endings skipRepeatsUnlock = {}) {
        // The fixtures differ in two things only: what winds the play down at a natural end, and
        // for which endings a skip tells the model again. With the default second argument a skip
        // of ending 1 leaves the model alone.
        game::StageOptions o;
        o.stageId = test::TestStage::kStageId;
        o.cancelsAllTweens = true;
        o.hasShowOverlayScene = true;
        o.endings.windDown = windDown;
        o.endings.skip = {.cut = {.tweens = game::TweenCut::CancelAll, .timers = game::TimerCut::Cancel},
                          .repeatsUnlock = skipRepeatsUnlock};
        return o;
    }
    FrameStage(game::StageFrameHooks hooks, game::StageOptions options) : StageFrame(std::move(options), std::move(hooks)) {}

    eng::Ref<eng::Rect> box;
    eng::TweenHandle tween;
    eng::TimerHandle loop;
    // boxTaps counts the taps that got through to the box, so it shows whether the stage was
    // blocked; firstSteps counts runs of the step at 100 ms, so it shows whether an ending was cut
    // short.
    int boxTaps = 0, firstSteps = 0;

protected:
    void buildStage(game::StageVisit&) override {
        addLayer("prologueLayer");
        auto layer = addLayer("stageLayer");
        // The box is centred on (320, 568), the very point tapBox() taps; move one and the other
        // must follow.
        box = game::app().engine().display().newRect(layer, 320, 568, 100, 100);
        box->addTapListener([this](const eng::TapEvent&) {
            ++boxTaps;
            finishEnding(1);
            return true;
        });
    }
    void startPlay(game::StageVisit& v) override {
        eng::TweenParams p;
        p.x = 400;
        p.time = 1000;
        // Zero iterations repeat the tween without end. A tween that could finish by itself within
        // the test would leave nothing to tell a pause from a cancel.
        p.iterations = 0;
        tween = game::app().engine().tweens().to(box, p);
        loop = v.after("loop", 100, [](const eng::TimerEvent&) {}, 0);
    }
    void playEnding(game::StageVisit& v, int n) override {
        // A replay goes straight to its ending without startPlay, so the tween and the loop are
        // started here. In normal play they already run, and a second start would overwrite the
        // handles the tests check.
        if (isReplay()) startPlay(v);
        // Each delay counts from the step before it: "first" comes at 100 ms and "end" at 100 +
        // 400 = 500 ms. The last step calls endEnding itself, which is what makes this a natural
        // end.
        startEnding(n, {{"first", 100, [this] { ++firstSteps; }}, {"end", 400, [this] { endEnding(); }}});
    }
};

class StageFrameTest : public ::testing::Test {
protected:
    explicit StageFrameTest(game::StageOptions options = FrameStage::stageOptions(game::kPauseAnim)) {
        // The factory runs later, when the composer needs the scene, so it takes the options by
        // value; the constructor's parameter is gone by then.
        w.composer->registerScene(w.stageScene(), [this, options] { return std::make_unique<FrameStage>(hooks(), options); });
    }
    void tapSkip() {
        auto shown = eng::visibleObjects(*w.host.engine().root());
        auto* skip = eng::topmostPicture(shown, "ui/stage/skip.png");
        // A failed ASSERT leaves only this helper, not the test that called it. The tests
        // therefore check w.result() with an ASSERT of their own before they read from it.
        ASSERT_NE(skip, nullptr);
        w.host.tap(skip->centre().x, skip->centre().y);
    }
    game::StageFrameHooks hooks() {
        game::StageFrameHooks h;
        // The ad hooks only write to the shared log, while gotoScene below reaches the real
        // composer, so scene changes asked for by the stage do happen.
        h.showAd = [this](const std::string& slot, const eng::Json&) { w.frame.calls.push_back("show:" + slot); };
        h.removeAd = [this](const std::string& slot) { w.frame.calls.push_back("remove:" + slot); };
        h.gotoScene = [this](const std::string& s, const eng::SceneOptions& o) { w.composer->gotoScene(s, o); };
        return h;
    }
    // Call this only after the scene was entered or replayed; the cast result is dereferenced
    // unchecked.
    FrameStage& stage() { return *dynamic_cast<FrameStage*>(w.composer->getScene(w.stageScene())); }
    eng::Tweens& tweens() { return w.host.engine().tweens(); }
    void tapBox() { w.host.tap(320, 568); }
    bool cleared() { return w.model().stageData.value("cleared", false); }

    StageWorld w;
};

TEST_F(StageFrameTest, ViewsHoldTheFrameAndTheStageLayersWhileShown) {
    w.enter({{"retry", true}});
    auto& s = stage();
    // Only the first two names come from buildStage; the other eight are put there by the frame
    // itself.
    for (auto name : {"prologueLayer", "stageLayer", "frontLayer", "itemList", "tapEffectZone", "skipBtn", "menuList",
                      "tapFilter", "_footer", "_cover"}) {
        ASSERT_TRUE(s.views().count(name)) << name;
        EXPECT_NE(s.views()[name].get(), nullptr) << name;
    }
    // The cover lies on top of the scene, the footer picture just below it.
    auto* root = s.views()["_cover"]->parent();
    ASSERT_NE(root, nullptr);
    auto kids = root->children();
    EXPECT_EQ(kids.back(), s.views()["_cover"].get());
    EXPECT_EQ(kids[kids.size() - 2], s.views()["_footer"].get());
    // Leaving the scene must empty the table, or it would go on naming views of a visit that is
    // over. The 20 ms let the scene change run.
    w.composer->gotoScene(game::StageScene::kStageList);
    w.advance(20);
    EXPECT_TRUE(s.views().empty());
}

TEST_F(StageFrameTest, AnEndingHidesTheBarsBlocksTheStageAndHandsOverAfterItsWindDown) {
    w.enter({{"retry", true}});
    auto& s = stage();
    // The box's listener calls finishEnding within the tap, so the bars are already hidden on the
    // next line, without any time passing.
    tapBox();
    EXPECT_FALSE(s.itemList()->group()->isVisible);
    EXPECT_FALSE(s.menuList()->group()->isVisible);
    // Ending 1 has never been seen: the button stays invisible, yet the stage takes no tap.
    EXPECT_FALSE(s.skipBtn()->picture()->isVisible);
    EXPECT_TRUE(s.skipBtn()->filter().isBlocking());
    // The same point as before, now under the blocking filter: the count stays at 1. A tap that
    // got through would call finishEnding a second time.
    tapBox();
    EXPECT_EQ(s.boxTaps, 1);
    w.advance(100);
    EXPECT_EQ(s.firstSteps, 1);
    EXPECT_EQ(w.result(), nullptr);
    // 100 + 450 = 550 ms after the tap, 50 ms past the end step at 500 ms.
    w.advance(450);
    ASSERT_NE(w.result(), nullptr);
    EXPECT_EQ(w.result()->shown.at(0), (eng::SceneParams{{"result", "clear"}, {"ending", 1}}));
    // The result opens before the model hears of the unlock, so at that moment the ending still
    // counts as new; only afterwards does the stage become cleared.
    EXPECT_FALSE(w.result()->endingUnlockedAtShow.at(0));
    EXPECT_TRUE(cleared());
    // The wind-down paused the play's tween; the overlay's hook cancelled the loop.
    EXPECT_TRUE(tweens().isPaused(s.tween));
    EXPECT_FALSE(w.host.engine().timers().isPending(s.loop));
}

TEST_F(StageFrameTest, TheSkipOfASeenEndingCancelsItAndOpensTheResultWithoutTellingTheModel) {
    w.model().endings.at(1)->unlock();  // seen before, yet the stage is not cleared
    w.enter({{"retry", true}});
    auto& s = stage();
    tapBox();
    ASSERT_TRUE(s.skipBtn()->picture()->isVisible);
    tapSkip();
    ASSERT_NE(w.result(), nullptr);
    EXPECT_EQ(w.result()->shown.at(0)["result"], "clear");
    // Only the ending was unlocked beforehand, so a cleared stage here could come from nothing but
    // the skip telling the model.
    EXPECT_FALSE(cleared());
    EXPECT_FALSE(s.skipBtn()->picture()->isVisible);
    // Nothing of the ending runs on, and the skip brings no pause: the tween was cancelled.
    w.advance(1000);
    // The skip came before the 100 ms step, so that step never runs; the size below stays 1
    // because the end step at 500 ms was cancelled too and cannot open a second result.
    EXPECT_EQ(s.firstSteps, 0);
    EXPECT_EQ(w.result()->shown.size(), 1u);
    EXPECT_FALSE(tweens().isPaused(s.tween));
}

TEST_F(StageFrameTest, AReplayHidesItselfAtTheEndWithoutWindDownOrUnlock) {
    w.model().endings.at(1)->unlock();
    w.replay(w.model().endings.at(1)->getTitle());
    auto& s = stage();
    EXPECT_TRUE(s.isReplay());
    // Exactly the time of the end step, 100 + 400 ms.
    w.advance(500);
    EXPECT_EQ(s.firstSteps, 1);
    EXPECT_TRUE(w.composer->overlaySceneName().empty());
    EXPECT_EQ(w.result(), nullptr);
    EXPECT_FALSE(cleared());
    // The scene under the replay hears that it may go on once, not once per step of the closing.
    EXPECT_EQ(w.beneath()->resumes, 1);
}

class PlainWindDownTest : public StageFrameTest {
protected:
    // An empty cut neither pauses nor cancels, and every() makes the skip of each ending repeat
    // the unlock.
    PlainWindDownTest() : StageFrameTest(FrameStage::stageOptions({}, game::Endings::every())) {}
};

TEST_F(PlainWindDownTest, WithoutAWindDownThePlayRunsOnBelowTheResult) {
    w.enter({{"retry", true}});
    tapBox();
    // 600 ms is past the end at 500 ms, so the natural end has run and the tween had its chance to
    // be paused.
    w.advance(600);
    ASSERT_NE(w.result(), nullptr);
    EXPECT_FALSE(tweens().isPaused(stage().tween));
}

TEST_F(PlainWindDownTest, AStageWhoseSkipRepeatsTheUnlockTellsTheModelAgain) {
    w.model().endings.at(1)->unlock();
    w.enter({{"retry", true}});
    tapBox();
    tapSkip();
    ASSERT_NE(w.result(), nullptr);
    // The unlock before the visit touched the ending alone, so the cleared mark was set by the
    // skip.
    EXPECT_TRUE(cleared());
}

class FadeWindDownTest : public StageFrameTest {
protected:
    FadeWindDownTest() : StageFrameTest(FrameStage::stageOptions({.fadesOneShots = true})) {}
};

TEST_F(FadeWindDownTest, TheOneShotsFadeOutUnderTheResultAndTheirChannelsComeBackToFullVolume) {
    // The sound must outlast the test's 550 + 500 + 600 = 1650 ms; if it ran out by itself, that
    // would pass for the end of the fade.
    w.host.writeResource("audio/se/long.wav", test::wavBytes(5000));
    w.enter({{"retry", true}});
    eng::Audio& audio = game::app().platform().audio();
    const int ch = game::app().sound.playOnce("audio/se/long.wav");
    ASSERT_GT(ch, 0);
    tapBox();
    w.advance(550);
    ASSERT_NE(w.result(), nullptr);
    EXPECT_FALSE(tweens().isPaused(stage().tween));  // this wind-down pauses nothing
    // The ending closes at 500 ms, so at 1050 ms the fade is about 550 ms old: quieter, but still
    // sounding.
    w.advance(500);
    EXPECT_TRUE(audio.isActive(ch));
    EXPECT_LT(audio.getVolume(ch), 0.9);
    w.advance(600);
    EXPECT_FALSE(audio.isActive(ch));
    // The volume belongs to the channel, not to the sound. Left at the fade's last value, it would
    // make the next sound on this channel silent.
    EXPECT_DOUBLE_EQ(audio.getVolume(ch), 1.0);
}

} // namespace
