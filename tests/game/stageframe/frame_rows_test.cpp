// The frame rows of the fourteen stages after the first, each as its stage declares it, over a
// stand-in stage: the ending road in play, retry and replay, the skip, the counted
// pauses, the item popup's pause of the stage's timers, the front layer's place, and the tween
// tags the hide cancels.
#include "support/test_stage.h"

#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "engine/host/display_query.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/stage.h"
#include "game/models/tutorial.h"
#include "game/modu/object.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/bee/bee_scene.h"
#include "game/stages/denchu/denchu_scene.h"
#include "game/stages/depart/depart_scene.h"
#include "game/stages/halloween/halloween_scene.h"
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/mario/mario_scene.h"
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/park/park_scene.h"
#include "game/stages/ribbon/ribbon_scene.h"
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/stages/sea1/sea1_scene.h"
#include "game/stages/suizokukan/suizokukan_scene.h"
#include "game/stages/takeuma/takeuma_scene.h"
#include "game/stages/yukiyama/yukiyama_scene.h"

#include <gtest/gtest.h>

namespace {

using game::CutFor;
using game::Endings;
using game::TimerCut;
using game::TweenCut;

// A stand-in stage: one layer with a box, an endless tween tagged with the scene's name, an
// endless timer and a running skeleton; the prologue lasts 1 s; ending n is one 500 ms step that
// ends naturally. It counts the wind-downs and skip cuts the frame asks of it.
class RowStage : public game::StageFrame {
public:
    RowStage(game::StageFrameHooks hooks, game::StageOptions o) : StageFrame(std::move(o), std::move(hooks)) {}

    bool frontAtBuild = false;
    eng::Ref<eng::Group> layer;
    eng::Ref<eng::Rect> box;
    eng::TweenHandle tween;
    eng::TimerHandle loop;
    std::shared_ptr<test::FakeSkeleton> skeleton;
    int prologues = 0, plays = 0, windDowns = 0, skipCuts = 0;
    bool toldAtWindDown = false;  // whether the model had heard of the ending at its wind-down

protected:
    void buildStage(game::StageVisit& v) override {
        windDowns = skipCuts = 0;
        frontAtBuild = static_cast<bool>(frontLayer());
        layer = addLayer("stageLayer", options().scrollView ? game::LayerIn::Scroll : game::LayerIn::Scene);
        box = game::app().engine().display().newRect(layer, 320, 568, 100, 100);
        skeleton = std::make_shared<test::FakeSkeleton>();
        auto s = skeleton;
        v.addSkeleton("stand-in", {[s] { return s->started; }, [s] { s->started = false; }, [s] { s->started = true; }});
    }
    void startPrologue(game::StageVisit& v) override {
        ++prologues;
        v.after("prologue", 1000, [this, &v](const eng::TimerEvent&) { startPlay(v); });
    }
    void startPlay(game::StageVisit& v) override {
        ++plays;
        eng::TweenParams p;
        p.x = 400;
        p.time = 1000;
        p.iterations = 0;
        p.tag = v.tag();
        tween = game::app().engine().tweens().to(box, p);
        loop = v.after("loop", 100, [](const eng::TimerEvent&) {}, 0);
        skeleton->started = true;
    }
    void playEnding(game::StageVisit& v, int n) override {
        if (isReplay()) startPlay(v);
        startEnding(n, {{"end", 500, [this] { endEnding(); }}});
    }
    void cutStage(game::StageVisit&, int n, CutFor why) override {
        if (why != CutFor::WindDown) {
            ++skipCuts;
            return;
        }
        ++windDowns;
        toldAtWindDown = n == 1 ? _stage->stageData.value("cleared", false) : _stage->isUnlockedEnding(n);
    }
};

// The result overlay as the stage sees it: what it was opened with, whether the model had
// heard of the ending yet, and how many wind-downs had run, at its show "will".
class ProbeOverlay : public eng::Scene {
public:
    struct Opening {
        eng::SceneParams params;
        bool told = false;
        int windDowns = 0;
    };
    std::vector<Opening> openings;

protected:
    void show(const eng::SceneEvent& e) override {
        if (e.phase != "will") return;
        auto* stage = dynamic_cast<RowStage*>(e.parent);
        ASSERT_NE(stage, nullptr);
        const int n = e.params["ending"].get<int>();
        Opening o{e.params, false, stage->windDowns};
        o.told = n == 1 ? stage->_stage->stageData.value("cleared", false) : stage->_stage->isUnlockedEnding(n);
        openings.push_back(o);
        stage->showOverlayScene();  // as the result overlay does last in its show "will"
    }
};

// What is left of the stand-in's play after an act.
enum class Left { Runs, Paused, Gone };
struct Leftover {
    Left tween, timer;
    bool skeletonRuns;
};

// A row of the frame tables, with what the tables say it does, written apart from the options
// the stage declares.
struct Row {
    const char* stageId;
    game::StageOptions options;
    int other;                   // an ending above 1 to try beside the clear
    bool frontFirst, counted, barTimers;
    Endings windDownAfterResult;  // endings whose wind-down comes once the result is open
    Endings windDownAfterUnlock;  // of those, the ones whose wind-down waits for the model too
    Leftover afterSkip;          // under the result of a skipped ending
    bool skipRunsNaturalEnd;
    Endings skipRepeatsUnlock;
    bool unlocksThroughStage;    // unlockEnding(n) (the item tutorial may show again), else Ending::unlock()
    const char* missResult = "miss";  // the result word of the other ending
    std::vector<const char*> hideTags{};  // tags of its own that the stage's hide cancels too
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.stageId; }

constexpr Leftover kAllGone{Left::Gone, Left::Gone, false};

const Row kRows[] = {
    // the second to the ninth stage, each with endings of its own kind
    {"mario", game::mario::MarioScene::stageOptions(), 4, true, true, true, Endings::of({4, 6}), Endings::of({4, 6}), {Left::Gone, Left::Gone, false}, false, Endings::of({1}), true, "miss", {"mario_road_move", "move_cloud"}},
    {"takeuma", game::takeuma::TakeumaScene::stageOptions(), 2, false, false, false, Endings::of({1}), {}, {Left::Gone, Left::Gone, true}, true, Endings::every(), false},
    {"denchu", game::denchu::DenchuScene::stageOptions(), 2, true, false, false, {}, {}, {Left::Paused, Left::Paused, false}, true, Endings::every(), true, "failure"},
    {"sea1", game::sea1::Sea1Scene::stageOptions(), 2, false, true, false, {}, {}, {Left::Gone, Left::Paused, true}, false, {}, true, "miss",
     {"ボートが移動する", "ボートのアニメ", "walkingAnim", "kareshiFirstAnim", "kanojoFirstAnim", "boatAnim", "moveBackgroud",
      "ojisanWalkAnim", "tapAreaOjisan", "kareshiEscape", "jumpKanojo", "fishingKareshi", "showLastAnim", "gameOverKareshi",
      "gameOverOjisan", "gameOverKanojo"}},
    {"bee", game::bee::BeeScene::stageOptions(), 2, false, true, false, {}, {}, {Left::Runs, Left::Runs, true}, true, Endings::every(), false, "failure"},
    {"depart", game::depart::DepartScene::stageOptions(), 2, true, false, true, {}, {}, {Left::Runs, Left::Gone, true}, false, {}, true},
    {"halloween", game::halloween::HalloweenScene::stageOptions(), 2, true, false, false, {}, {}, {Left::Gone, Left::Gone, true}, true, Endings::every(), false},
    {"ribbon", game::ribbon::RibbonScene::stageOptions(), 2, true, false, false, {}, {}, {Left::Runs, Left::Runs, true}, false, {}, true},
    // the later stages, leaving by one of the kit's two exits
    {"kareshi_sagasu", game::kareshi_sagasu::KareshiSagasuScene::stageOptions(), 2, true, false, false, {}, {}, kAllGone, false, Endings::of({1}), true},
    {"openterrace", game::openterrace::OpenterraceScene::stageOptions(), 2, true, false, false, {}, {}, kAllGone, false, {}, true},
    {"park", game::park::ParkScene::stageOptions(), 2, true, false, false, {}, {}, {Left::Gone, Left::Gone, true}, false, {}, true, "miss", {"park_transition"}},
    {"rock_climbing", game::rock_climbing::RockClimbingScene::stageOptions(), 2, true, true, false, {}, {}, {Left::Gone, Left::Gone, true}, false, {}, true},
    {"suizokukan", game::suizokukan::SuizokukanScene::stageOptions(), 2, true, false, false, {}, {}, kAllGone, false, {}, true},
    {"yukiyama", game::yukiyama::YukiyamaScene::stageOptions(), 2, true, false, false, {}, {}, kAllGone, false, {}, true, "miss", {"park_transition"}},
};

// The world of one row: the stand-in stage and the probe overlay registered over the test
// world of its catalogue stage.
class FrameRow : public ::testing::TestWithParam<Row> {
protected:
    FrameRow() : w(GetParam().options) {
        auto options = GetParam().options;
        w.composer->registerScene(w.stageScene(), [this, options] { return std::make_unique<RowStage>(w.hooks(), options); });
        w.composer->registerScene(game::StageScene::kResultOverlay, [] { return std::make_unique<ProbeOverlay>(); });
    }
    RowStage& stage() { return *dynamic_cast<RowStage*>(w.composer->getScene(w.stageScene())); }
    ProbeOverlay* probe() { return dynamic_cast<ProbeOverlay*>(w.composer->getScene(game::StageScene::kResultOverlay)); }
    std::size_t openings() { return probe() ? probe()->openings.size() : 0; }
    bool told(int n) { return n == 1 ? w.model().stageData.value("cleared", false) : w.model().isUnlockedEnding(n); }
    void seen(int n) { w.model().endings.at(n)->setUnlockedForDebug(true); }
    Left left(eng::TweenHandle h) {
        auto& t = w.host.engine().tweens();
        return !t.isActive(h) ? Left::Gone : t.isPaused(h) ? Left::Paused : Left::Runs;
    }
    Left left(eng::TimerHandle h) {
        auto& t = w.host.engine().timers();
        return !t.isPending(h) ? Left::Gone : t.isPaused(h) ? Left::Paused : Left::Runs;
    }
    void tapSkip() {
        auto shown = eng::visibleObjects(*w.host.engine().root());
        auto* skip = eng::topmostPicture(shown, "ui/stage/skip.png");
        ASSERT_NE(skip, nullptr);
        w.host.tap(skip->centre().x, skip->centre().y);
    }
    // Ending n reached in the visit under way and played to its natural end: the result opened
    // once, before the model heard, after or before the wind-down as the row says.
    void playsToItsResult(int n, const char* way) {
        SCOPED_TRACE(std::string(way) + ", ending " + std::to_string(n));
        const auto before = openings();
        ASSERT_TRUE(stage().finishEnding(n));
        EXPECT_FALSE(stage().finishEnding(n == 1 ? 2 : 1));  // the first decisive act wins
        w.advance(450);
        EXPECT_EQ(openings(), before);
        w.advance(100);
        ASSERT_EQ(openings(), before + 1);
        const auto& o = probe()->openings.back();
        EXPECT_EQ(o.params, (eng::SceneParams{{"result", n == 1 ? "clear" : GetParam().missResult}, {"ending", n}}));
        EXPECT_FALSE(o.told);
        EXPECT_EQ(o.windDowns, GetParam().windDownAfterResult.has(n) ? 0 : 1);
        EXPECT_TRUE(told(n));
        EXPECT_EQ(stage().windDowns, 1);
        EXPECT_EQ(stage().toldAtWindDown, GetParam().windDownAfterUnlock.has(n)) << "the model heard before the wind-down";
        w.advance(2000);
        EXPECT_EQ(openings(), before + 1);
    }

    test::StageWorld w;
};

TEST_P(FrameRow, PlayRetryAndReplayOpenTheResultOnceBeforeTheModelHearsAndAReplayTellsNothing) {
    const auto& row = GetParam();
    w.enter();
    EXPECT_EQ(stage().prologues, 1);
    w.advance(1000);
    ASSERT_EQ(stage().plays, 1);
    playsToItsResult(1, "play");

    w.enter({{"retry", true}});
    EXPECT_EQ(stage().prologues, 1);  // none this time
    ASSERT_EQ(stage().plays, 2);
    playsToItsResult(row.other, "retry");

    // A replay of the clear: the stage was cleared by its play, so look at ending 1's mark.
    w.model().stageData["cleared"] = false;
    w.replay(w.model().endings.at(1)->getTitle());
    ASSERT_TRUE(stage().isReplay());
    w.advance(600);
    EXPECT_EQ(w.composer->overlaySceneName(), "");
    EXPECT_EQ(openings(), 2u);
    EXPECT_FALSE(told(1));
    ASSERT_NE(w.beneath(), nullptr);
    EXPECT_EQ(w.beneath()->resumes, 1);
}

TEST_P(FrameRow, AReplayOfAnUnseenEndingUnlocksNothingSkippedOrNot) {
    const auto& row = GetParam();
    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "to its end");
        test::StageWorld world(row.options);
        auto options = row.options;
        world.composer->registerScene(world.stageScene(), [&world, options] { return std::make_unique<RowStage>(world.hooks(), options); });
        world.composer->registerScene(game::StageScene::kResultOverlay, [] { return std::make_unique<ProbeOverlay>(); });
        world.model().endings.at(row.other)->setUnlockedForDebug(true);
        world.replay(world.model().endings.at(row.other)->getTitle());
        auto& s = *dynamic_cast<RowStage*>(world.composer->getScene(world.stageScene()));
        ASSERT_TRUE(s.isReplay());
        if (skipped) {
            ASSERT_TRUE(s.skipBtn()->picture()->isVisible);
            s.skipEnding();
        } else {
            world.advance(600);
        }
        world.advance(20);
        EXPECT_EQ(world.composer->overlaySceneName(), "");
        EXPECT_EQ(world.composer->getScene(game::StageScene::kResultOverlay), nullptr);
        EXPECT_FALSE(world.model().stageData.value("cleared", false));
        EXPECT_EQ(world.beneath()->resumes, 1);
    }
}

TEST_P(FrameRow, ASkipDoesWhatItsRowSays) {
    const auto& row = GetParam();
    // Ending `other` first, while no stage is cleared, so that a repeated unlockEnding shows in
    // the item tutorial coming back.
    w.model().tutorial.clear("item");
    seen(row.other);
    w.enter({{"retry", true}});
    ASSERT_TRUE(stage().finishEnding(row.other));
    w.advance(200);
    tapSkip();
    ASSERT_EQ(openings(), 1u);
    EXPECT_EQ(probe()->openings[0].params["result"], row.missResult);
    EXPECT_EQ(stage().skipCuts, 1);
    EXPECT_EQ(stage().windDowns, row.skipRunsNaturalEnd ? 1 : 0);
    const Leftover& after = row.afterSkip;
    EXPECT_EQ(left(stage().tween), after.tween);
    EXPECT_EQ(left(stage().loop), after.timer);
    EXPECT_EQ(stage().skeleton->started, after.skeletonRuns);
    if (row.unlocksThroughStage) {
        EXPECT_EQ(!w.model().tutorial.isCleared("item"), row.skipRepeatsUnlock.has(row.other)) << "the unlock repeated";
    }
    w.advance(2000);
    EXPECT_EQ(openings(), 1u);

    seen(1);
    w.enter({{"retry", true}});
    ASSERT_TRUE(stage().finishEnding(1));
    w.advance(200);
    tapSkip();
    ASSERT_EQ(openings(), 2u);
    EXPECT_EQ(probe()->openings[1].params["result"], "clear");
    EXPECT_EQ(w.model().stageData.value("cleared", false), row.skipRepeatsUnlock.has(1)) << "the clear repeated";
    w.advance(2000);
    EXPECT_EQ(openings(), 2u);
}

TEST_P(FrameRow, CountedPausesNeedAsManyResumes) {
    const auto& row = GetParam();
    w.enter({{"retry", true}});
    auto& s = stage();
    s.pauseAnimation();  // a popup's hook
    s.pauseAnimation();  // the resume interstitial
    EXPECT_EQ(left(s.loop), Left::Paused);
    EXPECT_EQ(left(s.tween), Left::Paused);
    s.resumeAnimation();
    EXPECT_EQ(left(s.loop), row.counted ? Left::Paused : Left::Runs);
    EXPECT_EQ(left(s.tween), row.counted ? Left::Paused : Left::Runs);
    s.resumeAnimation();
    EXPECT_EQ(left(s.loop), Left::Runs);
    EXPECT_EQ(left(s.tween), Left::Runs);
    EXPECT_EQ(s.pauseCount, 0);
}

TEST_P(FrameRow, TheItemPopupPausesTheStagesTimersOnlyWhereTheRowSays) {
    const auto& row = GetParam();
    w.enter({{"retry", true}});
    auto& s = stage();
    s.itemList()->setItem(game::newItemImage(s.stageLayer(), "item/a.png"));
    EXPECT_EQ(left(s.tween), Left::Paused);
    EXPECT_EQ(left(s.loop), row.barTimers ? Left::Paused : Left::Runs);
    w.host.tap(320, 700);  // the popup's close picture
    EXPECT_EQ(left(s.tween), Left::Runs);
    EXPECT_EQ(left(s.loop), Left::Runs);
}

TEST_P(FrameRow, TheFrontLayerIsMadeFirstWhereTheRowSaysAndAlwaysLiesAboveTheStage) {
    const auto& row = GetParam();
    w.enter({{"retry", true}});
    auto& s = stage();
    EXPECT_EQ(s.frontAtBuild, row.frontFirst);
    auto kids = s.frontLayer()->parent()->children();
    auto at = [&](const eng::DisplayObject* o) { return std::find(kids.begin(), kids.end(), o) - kids.begin(); };
    EXPECT_LT(at(s.stageLayer().get()), at(s.frontLayer().get()));
    EXPECT_LT(at(s.frontLayer().get()), at(s.views()["tapFilter"].get()));
    if (row.options.scrollView) {
        EXPECT_EQ(s.layer->parent(), s.scrollView()->content().get());
    }
}

// Leaving the stage cancels the tweens of the scene's tag and of the tags its row names, and no
// tween of anyone else's tag; the tweens here move a box outside the scene, so only tags reach them.
TEST_P(FrameRow, TheHideCancelsTheScenesTweensAndTheTagsOfItsRowButNoOthers) {
    const auto& row = GetParam();
    w.enter({{"retry", true}});
    auto& tweens = w.host.engine().tweens();
    auto box = w.host.engine().display().newRect({}, 10, 10, 4, 4);
    auto endless = [&](const std::string& tag) {
        eng::TweenParams p;
        p.x = 100;
        p.time = 1000;
        p.iterations = 0;
        p.tag = tag;
        return tweens.to(box, p);
    };
    std::vector<eng::TweenHandle> own;
    for (const char* tag : row.hideTags) own.push_back(endless(tag));
    const auto scenes = endless(stage().visit()->tag());
    const auto others = endless("someone else's");
    w.composer->gotoScene("scenes.collection_test");
    w.advance(1000);
    for (std::size_t i = 0; i < own.size(); ++i) EXPECT_FALSE(tweens.isActive(own[i])) << row.hideTags[i];
    EXPECT_FALSE(tweens.isActive(scenes));
    EXPECT_TRUE(tweens.isActive(others));
}

INSTANTIATE_TEST_SUITE_P(Stages, FrameRow, ::testing::ValuesIn(kRows), [](const auto& info) { return std::string(info.param.stageId); });

} // namespace
