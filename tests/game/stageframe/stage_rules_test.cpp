// The road's steps one at a time, as the later stages write their exits, and the show and hide
// rules that only some stages declare: the footer first, the menu bar's pause hooks, the
// dispatch order, extra hide tags, music left playing, the parent resumed last.
#include "support/test_stage.h"

#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/stage.h"
#include "game/models/tutorial.h"
#include "game/scenes/stage_frame.h"
#include "support/wav_bytes.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A stage whose endings never end by themselves: the test drives the road's steps. Its play
// runs an endless timer and a skeleton stand-in.
class StepStage : public game::StageFrame {
public:
    // The log is borrowed and must outlive the scene; make() passes the one inside the world that
    // also owns the composer.
    StepStage(game::StageFrameHooks hooks, game::StageOptions o, test::FrameLog* log)
        : StageFrame(std::move(o), std::move(hooks)), log_(log) {}

    bool footerAtBuild = false;
    eng::TimerHandle loop;
    std::shared_ptr<test::FakeSkeleton> skeleton;
    int plays = 0;
    std::vector<int> endingsPlayed;

protected:
    void buildStage(game::StageVisit& v) override {
        // Taken while the layers are being built, since afterwards the log could no longer tell
        // whether the footer came before or after them.
        footerAtBuild = log_->count("show:footer") > 0;
        addLayer("stageLayer");
        skeleton = std::make_shared<test::FakeSkeleton>();
        auto s = skeleton;
        // The three functions tell whether the skeleton runs, stop it and start it. Each holds its
        // own shared pointer, so they stay valid even when the stage has let go of the skeleton.
        v.addSkeleton("stand-in", {[s] { return s->started; }, [s] { s->started = false; }, [s] { s->started = true; }});
    }
    void startPlay(game::StageVisit& v) override {
        ++plays;
        loop = v.after("loop", 100, [](const eng::TimerEvent&) {}, 0);
        skeleton->started = true;
    }
    // No steps are scheduled, so nothing calls endEnding or opens the result until the test does.
    void playEnding(game::StageVisit&, int n) override {
        endingsPlayed.push_back(n);
        beginEnding(n);
    }

private:
    test::FrameLog* log_;
};

// The collection beneath a replay: whether the replayed scene's visit was still there when it
// heard resumeScene.
class Beneath : public eng::Scene, public game::ResumableScene {
public:
    game::StageScene* stage = nullptr;
    std::vector<bool> visitAtResume;
    // A missing stage and a stage without a visit both record false, so the pointer must be set
    // before the replay for the answer to mean anything.
    void resumeScene() override { visitAtResume.push_back(stage && stage->visit()); }
};

class StageRules : public ::testing::Test {
protected:
    void make(game::StageOptions o) {
        o.stageId = test::TestStage::kStageId;
        // Without this reset the assignment below would build the new world while the old one was
        // still alive, because the right-hand side is made first.
        w.reset();  // one app at a time
        w = std::make_unique<test::StageWorld>(o);
        // Hooks and log are read when the scene is created, from the world that w holds then.
        w->composer->registerScene(w->stageScene(), [this, o] { return std::make_unique<StepStage>(w->hooks(), o, &w->frame); });
        w->composer->registerScene("scenes.beneath", [] { return std::make_unique<Beneath>(); });
    }
    // The reference belongs to the current world; after another make() it must be fetched again.
    StepStage& stage() { return *dynamic_cast<StepStage*>(w->composer->getScene(w->stageScene())); }
    eng::Timers& timers() { return w->host.engine().timers(); }
    bool cleared() { return w->model().stageData.value("cleared", false); }
    // A result scene that was never opened counts as zero, so tests can ask without a null check.
    std::size_t openings() { return w->result() ? w->result()->shown.size() : 0; }
    void replayOverBeneath(int n) {
        w->composer->gotoScene("scenes.beneath");
        w->advance(20);
        // The stage is looked up before the overlay is shown, so its scene must have been loaded
        // by an earlier visit.
        beneath()->stage = &stage();
        eng::SceneOptions o;
        o.params = {{"showAnimOnly", true}, {"animId", w->model().endings.at(n)->getTitle()}};
        o.isModal = true;
        w->composer->showOverlay(w->stageScene(), o);
        w->advance(20);
    }
    Beneath* beneath() { return dynamic_cast<Beneath*>(w->composer->getScene("scenes.beneath")); }

    std::unique_ptr<test::StageWorld> w;
};

TEST_F(StageRules, TheExitHandlerThenTheUnlockLosesNoUnlock) {
    make({});
    w->enter({{"retry", true}});
    auto& s = stage();
    // finishEnding only begins the ending here; the calls that follow are the exits, made by hand
    // in the order under test.
    ASSERT_TRUE(s.finishEnding(1));
    EXPECT_TRUE(s.openResult());   // the exit handler
    EXPECT_FALSE(s.openResult());  // once per visit
    EXPECT_TRUE(s.unlock());       // then the unlock
    EXPECT_FALSE(s.unlock());
    EXPECT_EQ(openings(), 1u);
    // openResult alone does not tell the model: the ending was still locked when the result came
    // up, and the separate unlock is what clears the stage.
    EXPECT_FALSE(w->result()->endingUnlockedAtShow.at(0));
    EXPECT_TRUE(cleared());
    s.endEnding();  // a late natural end changes nothing
    EXPECT_EQ(openings(), 1u);
}

TEST_F(StageRules, AnUnlockBeforeTheResultOpensTheResultFirst) {
    make({});
    w->enter({{"retry", true}});
    auto& s = stage();
    s.finishEnding(2);
    // No openResult came before, so unlock opens the result itself and only then tells the model.
    // The next lines show both halves: locked at the time of showing, unlocked afterwards.
    EXPECT_TRUE(s.unlock());
    ASSERT_EQ(openings(), 1u);
    EXPECT_FALSE(w->result()->endingUnlockedAtShow.at(0));
    EXPECT_TRUE(w->model().isUnlockedEnding(2));
}

TEST_F(StageRules, AResultTextGivenAtTheCallStandsForTheRulesOne) {
    make({});
    w->enter({{"retry", true}});
    stage().finishEnding(3);
    // Only the text is replaced; the ending's number still comes from finishEnding(3).
    stage().openResult("failure");
    EXPECT_EQ(w->result()->shown.at(0), (eng::SceneParams{{"result", "failure"}, {"ending", 3}}));
}

TEST_F(StageRules, AfterASkipTheSkeletonsThatRunOnCannotOpenTheResultAgainNorUnlock) {
    auto o = game::StageOptions{};
    o.endings = game::exitB(game::TimerCut::Cancel, false);  // skeletons run on
    make(o);
    w->model().endings.at(2)->setUnlockedForDebug(true);
    // Ending 2 is already marked unlocked, so its own state could not show a second unlock. This
    // tutorial mark serves as the witness instead: it must still be set at the end.
    w->model().tutorial.clear("item");
    w->enter({{"retry", true}});
    auto& s = stage();
    s.finishEnding(2);
    s.skipEnding();
    EXPECT_EQ(openings(), 1u);
    // The skeleton still runs after the skip, which is why its end event can arrive later and has
    // to be harmless.
    EXPECT_TRUE(s.skeleton->started);
    // The ending's skeleton reaches its end event: the natural end.
    s.endEnding();
    EXPECT_FALSE(s.unlock());
    EXPECT_EQ(openings(), 1u);
    EXPECT_TRUE(w->model().tutorial.isCleared("item"));  // unlockEnding never came
}

TEST_F(StageRules, TheFooterComesBeforeTheLayersWhereTheStageSays) {
    for (bool first : {false, true}) {
        game::StageOptions o;
        o.footerBeforeLayers = first;
        make(o);
        w->enter({{"retry", true}});
        EXPECT_EQ(stage().footerAtBuild, first);
        // The option moves the footer's request and must not double it: one call in either order.
        EXPECT_EQ(w->frame.count("show:footer"), 1);
    }
}

TEST_F(StageRules, MenuAndHintButtonsPauseTheStageWhereItSays) {
    for (auto hooks : {game::MenuHooks::None, game::MenuHooks::PauseProtocol}) {
        game::StageOptions o;
        o.menuHooks = hooks;
        o.countsPauses = true;
        make(o);
        w->enter({{"retry", true}});
        auto& s = stage();
        auto& menu = s.menuList()->menu();
        auto& hint = s.menuList()->hint();
        const bool hooked = hooks == game::MenuHooks::PauseProtocol;
        // With no hooks the function is empty, and the loop has to go on before the calls below,
        // as there is nothing to call.
        ASSERT_EQ(static_cast<bool>(menu.onOpen), hooked);
        if (!hooked) continue;
        // Followed as a count: menu opens 1, hint opens 2, hint closes 1 and the loop stays
        // paused, menu closes 0 and it runs again. Without counting, the hint's close would wake
        // the stage under an open menu.
        menu.onOpen();
        hint.onOpen();
        EXPECT_TRUE(timers().isPaused(s.loop));
        hint.onClose();
        EXPECT_TRUE(timers().isPaused(s.loop));  // counted: the menu is still open
        menu.onClose();
        EXPECT_FALSE(timers().isPaused(s.loop));
    }
}

TEST_F(StageRules, TheDispatchTakesRetryOrReplayFirstAsTheStageSays) {
    for (auto order : {game::Dispatch::ReplayFirst, game::Dispatch::RetryFirst}) {
        game::StageOptions o;
        o.dispatch = order;
        make(o);
        w->model().endings.at(2)->setUnlockedForDebug(true);
        // The parameters ask for a retry and a replay at once, so the order of the dispatch alone
        // decides. Each order must take one road only: one play and no ending, or no play and
        // ending 2.
        w->enter({{"retry", true}, {"showAnimOnly", true}, {"animId", w->model().endings.at(2)->getTitle()}});
        const bool retry = order == game::Dispatch::RetryFirst;
        EXPECT_EQ(stage().isReplay(), !retry);
        EXPECT_EQ(stage().plays, retry ? 1 : 0);
        EXPECT_EQ(stage().endingsPlayed, retry ? std::vector<int>{} : std::vector<int>{2});
    }
}

TEST_F(StageRules, TheHideCancelsTheStagesOwnTagsAsWell) {
    game::StageOptions o;
    o.hideTags = {"park_transition"};
    make(o);
    w->enter({{"retry", true}});
    auto& tweens = w->host.engine().tweens();
    // The rect is made outside the stage's layers and both tweens run on it, so the tag is the
    // only difference between them that the hide can go by.
    auto cover = w->host.engine().display().newRect({}, 320, 568, 640, 1136);
    eng::TweenParams p;
    p.alpha = 0;
    // At 5000 ms neither tween can finish within the 20 ms after the scene change; one that is no
    // longer active was cancelled.
    p.time = 5000;
    p.tag = "park_transition";
    auto own = tweens.to(cover, p);
    p.tag = "someone_else";
    auto other = tweens.to(cover, p);
    w->composer->gotoScene(game::StageScene::kStageList);
    w->advance(20);
    EXPECT_FALSE(tweens.isActive(own));
    EXPECT_TRUE(tweens.isActive(other));
}

TEST_F(StageRules, AStageThatKeepsItsMusicLeavesItPlayingPastTheHide) {
    for (bool stops : {true, false}) {
        game::StageOptions o;
        o.stopsMusicAtHide = stops;
        make(o);
        // The file is written after make(), into the world this round uses.
        w->host.writeResource("audio/bgm/sea.wav", test::wavBytes(20000));
        w->enter({{"retry", true}});
        ASSERT_TRUE(game::app().sound.playBgm("audio/bgm/sea.wav"));
        w->composer->gotoScene(game::StageScene::kStageList);
        w->advance(20);
        // Channel 0 stands for no music, so the channel must be gone where the stage stops its
        // music and still be set where it keeps it.
        EXPECT_EQ(game::app().sound.bgmChannel() != 0, !stops);
    }
}

TEST_F(StageRules, AReplayHearsItsParentResumeAfterItsViewsWentWhereTheStageSays) {
    for (bool last : {false, true}) {
        game::StageOptions o;
        o.resumeSceneLast = last;
        make(o);
        w->model().endings.at(2)->setUnlockedForDebug(true);
        w->enter({{"retry", true}});  // loads the scene once, so the replay finds it
        replayOverBeneath(2);
        ASSERT_TRUE(stage().isReplay());
        stage().openResult();  // a replay's end hides it
        w->advance(20);
        ASSERT_EQ(beneath()->visitAtResume.size(), 1u);
        // By default the parent hears resumeScene while the visit still exists (true); with
        // resumeSceneLast the visit is gone by then (false). Either way it hears it once.
        EXPECT_EQ(beneath()->visitAtResume[0], !last);
        EXPECT_EQ(openings(), 0u);
    }
}

} // namespace
