/*
 * Drives one stage through show, play, ending and hide, with a StageVisit holding the state of the
 * current show. Show "will" builds the layers and the kit, and show "did" picks replay, retry or
 * prologue. Wind-down, result and unlock each pass a once-per-visit mark, so the natural end, a
 * skip and a stage's own calls may overlap. The pause lists are filled by pauseAnimation and
 * emptied by resumeAnimation or the hide. Hide "will" stops the work while the views still stand;
 * hide "did" removes the views and then the visit.
 */
#include "game/scenes/stage_scene.h"

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/models/stage.h"
#include "game/models/stage_model.h"
#include "game/modu/positions.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/views/hint_popup.h"
#include "game/views/tap_effect.h"

namespace game {

StageScene::StageScene(StageOptions options, std::optional<StageFrameHooks> hooks)
    : options_(std::move(options)), hooks_(hooks ? std::move(*hooks) : kit::shellHooks()) {}

StageScene::~StageScene() = default;

void StageScene::show(const eng::SceneEvent& e) {
    if (e.phase == "will") showWill(e);
    else showDid(e);
}

void StageScene::hide(const eng::SceneEvent& e) {
    if (e.phase == "will") hideWill();
    else hideDid(e);
}

void StageScene::showWill(const eng::SceneEvent& e) {
    auto& engine = app().engine();
    // Made before the stage lookup: show "did" returns early without a visit, so a failed lookup
    // could not reach leave() otherwise. The generation number goes up with each show and sets one
    // visit apart from the next.
    visit_ = std::make_unique<StageVisit>(engine, ++generation_, name());
    const bool retry = e.params.value("retry", false);
    // With both retry and showAnimOnly set, RetryFirst makes this false and show "did" takes the
    // retry branch; under ReplayFirst it stays true and the replay wins. The ending steps read the
    // flag too, so it must be settled before play starts.
    replay_ = e.params.value("showAnimOnly", false) && !(retry && options_.dispatch == Dispatch::RetryFirst);
    clearPauseState();
    _stage = app().progress().stages().findById(options_.stageId);
    if (!_stage) return;  // show "did" leads back
    if (options_.footerBeforeLayers) showFooter();

    app().positions.initPosition(app().settings.ImgDir + "stages/" + options_.stageId, _stage->baseDir);
    auto& display = engine.display();
    // The stage and front layers, the tap filter, the footer picture and the cover hang under this
    // one root, so removing it clears what an earlier show left behind.
    if (visitRoot_) visitRoot_->removeSelf();
    visitRoot_ = display.newGroup(view());
    if (options_.frontLayerFirst) buildFrontLayer();
    stageLayer_ = display.newGroup(visitRoot_);
    // Comes before buildStage so that scrollView() already answers while the stage places its
    // layers.
    buildScrollView();
    buildStage(*visit_);
    if (frontLayer_) frontLayer_->toFront();  // made first, it still lies above the stage
    else buildFrontLayer();
    buildKit();
    hangMenuHooks();
    kitBuilt(*visit_);
    if (!options_.footerBeforeLayers) showFooter();
    placeFooter();
    collectFrameViews();
    if (options_.switchesIdleOff && hooks_.idleOff) hooks_.idleOff();
}

void StageScene::buildFrontLayer() { frontLayer_ = app().engine().display().newGroup(visitRoot_); }

void StageScene::buildScrollView() {
    if (!options_.scrollView) return;
    scrollView_ = eng::ScrollView::create(app().engine(), stageLayer_, *options_.scrollView);
}

void StageScene::buildKit() {
    itemList_.emplace(frontLayer_, options_.itemBarTimers ? visit_.get() : nullptr, hooks_.resume);
    tapEffect_ = TapEffect::create(frontLayer_);
    skipBtn_.emplace(SkipBtn::create(frontLayer_, _stage));
    auto openHint = [hooks = hooks_](eng::Ref<eng::Group> group, Ending* ending, std::function<void()> onClose) {
        HintPopup popup(group, hooks, std::move(onClose));
        popup.ending() = ending;
        popup.show();
    };
    menuList_.emplace(frontLayer_, *_stage, hooks_, openHint);  // above the skip button's filter
    tapFilter_.emplace(TapFilter::create(visitRoot_));
}

void StageScene::hangMenuHooks() {
    if (options_.menuHooks != MenuHooks::PauseProtocol || !menuList_) return;
    auto pause = visit_->guard([this] { pauseAnimation(); });
    auto resume = visit_->guard([this] { resumeAnimation(); });
    // Both buttons share the pair. With countsPauses each open adds one and each close takes one
    // off, so play resumes when the last of them closes.
    for (auto* button : {&menuList_->menu(), &menuList_->hint()}) {
        button->onOpen = pause;
        button->onClose = resume;
    }
}

void StageScene::showFooter() {
    hooks_.show("footer", eng::Json{{"x", 0}, {"y", Settings::H - 100}, {"width", Settings::W}, {"height", 100}, {"service", "nend"}});
}

void StageScene::placeFooter() {
    footer_ = newImage(visitRoot_, app().settings.ImgDir + "ui/banner.jpg", Settings::W / 2, Settings::H - 50);
    cover_ = loadPositioned("ui/filter.png", visitRoot_);
}

// Must follow buildKit and placeFooter: the kit optionals are dereferenced here, and the footer
// and cover pictures are stored as they stand.
void StageScene::collectFrameViews() {
    auto& views = visit_->views();
    views["frontLayer"] = frontLayer_;
    views["itemList"] = itemList_->group();
    views["tapEffectZone"] = tapEffect_;
    views["skipBtn"] = skipBtn_->group();
    views["menuList"] = menuList_->group();
    views["tapFilter"] = tapFilter_->rect();
    views["_footer"] = footer_;
    views["_cover"] = cover_;
    if (scrollView_) views["scrollView"] = scrollView_;
}

void StageScene::showDid(const eng::SceneEvent& e) {
    if (!visit_) return;
    auto& v = *visit_;
    if (!_stage) return leave();
    // An animId that matches no ending leaves the scene, since there would be nothing to replay.
    if (replay_) {
        if (!dispatchReplay(v, e)) leave();
    } else if (e.params.value("retry", false)) {
        startPlay(v);
    } else {
        startPrologue(v);
    }
}

bool StageScene::dispatchReplay(StageVisit& v, const eng::SceneEvent& e) {
    auto n = _stage->findEndingIdByAnimName(e.params.value("animId", std::string()));
    if (!n) return false;
    // Goes through the visit just as in play, so that ending() is set; beginEnding, openResult and
    // skipEnding depend on it.
    v.finishEnding(*n, [this, &v](int id) { playEnding(v, id); });
    return true;
}

// --- The ending road.

std::optional<int> StageScene::ending() const { return visit_ ? visit_->ending() : std::nullopt; }

bool StageScene::finishEnding(int n) {
    if (!visit_) return false;
    auto& v = *visit_;
    return v.finishEnding(n, [this, &v](int id) { playEnding(v, id); });
}

bool StageScene::beginEnding(int n) {
    if (!visit_) return false;
    if (!visit_->ending()) visit_->finishEnding(n);  // a stage that starts its ending itself
    // An ending other than the one already chosen is refused: after finishEnding(2),
    // beginEnding(3) answers false and the bars stay up.
    if (visit_->ending() != n || !visit_->once(EndingStep::Begin)) return false;
    if (itemList_) itemList_->group()->isVisible = false;
    if (menuList_) menuList_->group()->isVisible = false;
    if (skipBtn_) skipBtn_->show(n, visit_->guard([this] { skipEnding(); }));
    return true;
}

bool StageScene::windDown() {
    // The refusals come before once(), so a call turned away does not use up the step. After a
    // NaturalEnd skip the wind-down still runs, so cutStage can be called twice in one visit:
    // first with CutFor::Skip, then with CutFor::WindDown.
    if (!visit_ || !visit_->ending() || replay_) return false;
    if (visit_->done(EndingStep::Skip) && options_.endings.skip.then != SkipThen::NaturalEnd) return false;
    if (!visit_->once(EndingStep::WindDown)) return false;
    runCut(options_.endings.windDown, *visit_->ending(), CutFor::WindDown);
    return true;
}

bool StageScene::openResult(std::optional<std::string> result) {
    if (!visit_ || !visit_->ending()) return false;
    // hideReplay() marks the same Result step, so a replay ends once and a later skip finds it
    // done.
    if (replay_) return hideReplay();
    if (!visit_->once(EndingStep::Result)) return false;
    const int n = *visit_->ending();
    eng::SceneOptions o;
    o.params = {{"result", result.value_or(options_.endings.resultOf(n))}, {"ending", n}};
    hooks_.overlay(kResultOverlay, o);  // its listeners are in place from here on
    return true;
}

bool StageScene::unlock() {
    if (!visit_ || !visit_->ending() || replay_ || !_stage) return false;
    const int n = *visit_->ending();
    const auto& skip = options_.endings.skip;
    // Example with OpenResult and repeatsUnlock of {1}: skipping ending 1 passes this test and
    // goes on to clear(), while skipping ending 2 stops here and the model hears nothing. Without
    // a skip the test does not apply.
    if (visit_->done(EndingStep::Skip) && skip.then != SkipThen::NaturalEnd && !skip.repeatsUnlock.has(n)) return false;
    if (visit_->done(EndingStep::Unlock)) return false;
    if (!visit_->done(EndingStep::Result)) openResult();  // the overlay must hear the unlock
    // openResult() runs a scene-change hook, and a completed hide would reset visit_, so the visit
    // is tested again before the step is marked.
    if (!visit_ || !visit_->once(EndingStep::Unlock)) return false;
    tellModel(n);
    return true;
}

bool StageScene::hideReplay() {
    if (!visit_ || !replay_ || !visit_->once(EndingStep::Result)) return false;
    manager()->hideOverlay();
    return true;
}

void StageScene::endEnding() {
    if (!visit_ || !visit_->ending()) return;
    // Play that a skip did not stop, such as a skeleton under exitB, can still run to its end and
    // call this. The Skip mark keeps that late call from winding down or unlocking.
    if (visit_->done(EndingStep::Skip) && options_.endings.skip.then != SkipThen::NaturalEnd) return;
    switch (options_.endings.orderOf(*visit_->ending())) {
    case EndOrder::WindDownFirst:
        windDown();
        openResult();
        unlock();
        break;
    case EndOrder::ResultFirst:
        openResult();
        windDown();
        unlock();
        break;
    case EndOrder::UnlockFirst:
        openResult();
        unlock();
        windDown();
        break;
    }
}

void StageScene::skipEnding() {
    if (!visit_ || !visit_->ending() || visit_->done(EndingStep::Result)) return;
    if (!visit_->once(EndingStep::Skip)) return;
    const int n = *visit_->ending();
    const auto& rule = options_.endings.skip;
    // A replay skips the cut: by default its end hides the overlay, and hide "will" then cancels
    // the tweens and ends the visit.
    if (!replay_) runCut(rule.cut, n, CutFor::Skip);
    if (!visit_) return;
    if (rule.then == SkipThen::NaturalEnd) return naturalEnd(*visit_, n);
    openResult();
    if (rule.repeatsUnlock.has(n)) unlock();
}

void StageScene::runCut(const Cut& cut, int n, CutFor why) {
    auto& v = *visit_;
    cutStage(v, n, why);
    auto& tweens = app().engine().tweens();
    switch (cut.tweens) {
    case TweenCut::Keep: break;
    // No list is passed here, unlike in pauseAnimation, so this call leaves resumeAnimation no
    // record of what it paused.
    case TweenCut::PauseAll: tweens.pauseAll(); break;
    case TweenCut::CancelSceneTag: tweens.cancelTag(name()); break;
    case TweenCut::CancelAll: tweens.cancelAll(); break;
    case TweenCut::CancelStage:
        if (stageLayer_) tweens.cancelWithin(*stageLayer_);
        for (const auto& tag : options_.hideTags) tweens.cancelTag(tag);
        break;
    }
    switch (cut.timers) {
    case TimerCut::Keep: break;
    case TimerCut::Pause: v.pauseRunningTimers(); break;
    case TimerCut::Cancel: v.cancelTimers(); break;
    }
    switch (cut.skeletons) {
    case SkeletonCut::Keep: break;
    case SkeletonCut::Stop: v.stopSkeletons(); break;
    case SkeletonCut::StopAndDrop: v.dropSkeletons(); break;
    }
    if (cut.fadesOneShots) app().sound.fadeOutActivePlayOnce();
}

void StageScene::tellModel(int n) {
    if (n == 1) return _stage->clear();
    // EndingUnlock needs a non-null entry for n in the stage's endings; where there is none, the
    // call falls back to unlockEnding(n), so the model is told either way.
    auto it = _stage->endings.find(n);
    if (options_.endings.unlock == UnlockCall::EndingUnlock && it != _stage->endings.end() && it->second)
        it->second->unlock();
    else
        _stage->unlockEnding(n);
}

void StageScene::leave() {
    if (isOverlay()) manager()->hideOverlay();
    else hooks_.change(kStageList);
}

// --- The pause protocol.

void StageScene::pauseAnimation() {
    if (!visit_) return;
    if (options_.countsPauses) ++pauseCount;
    auto& tweens = app().engine().tweens();
    if (options_.pausesTaggedTweens) tweens.pauseTag(name(), &pausedTweens_);
    else tweens.pauseAll(&pausedTweens_);
    app().sound.pauseExceptBGM();
    // Handles are added to the list, not put in place of it, so a second pause before the resume
    // keeps those from the first.
    for (auto h : protocolTimers(*visit_).pauseAll()) activeTimers.push_back(h);
    if (!options_.skeletonStep) return;
    for (const auto& [name, s] : visit_->skeletons()) {
        // Just the skeletons running now are recorded, so the resume does not start one that had
        // already stopped.
        if (!s.isAnimationStarted || !s.isAnimationStarted()) continue;
        if (s.skelo && !s.skelo->group()) continue;  // its group is gone
        if (s.stop) s.stop();
        activeSkelos.push_back(s);
    }
}

void StageScene::resumeAnimation() {
    if (!visit_) return;
    // After two pauses the first resume brings the count to 1 and returns, and the second reaches
    // 0 and restarts everything. A resume too many gives -1, which is set back to 0 so that the
    // next pause counts from 1 again. Uncounted, the first resume restarts all.
    if (options_.countsPauses) {
        if (--pauseCount > 0) return;
        pauseCount = 0;
    }
    auto& engine = app().engine();
    for (auto h : pausedTweens_) engine.tweens().resume(h);
    app().sound.resumeExceptBGM();
    for (auto h : activeTimers) engine.timers().resume(h);
    for (auto& s : activeSkelos)
        if (s.start) s.start();
    // Emptied so that a further resume, or the hide, does not restart the same handles.
    pausedTweens_.clear();
    activeTimers.clear();
    activeSkelos.clear();
}

void StageScene::showOverlayScene() {
    if (!options_.hasShowOverlayScene) return;
    app().sound.fadeOutActivePlayOnce();
    if (visit_) visit_->cancelTimers();
}

// --- Hide.

void StageScene::hideWill() {
    auto& engine = app().engine();
    if (options_.stopsMusicAtHide) app().sound.stopBgm();
    app().sound.fadeOutActivePlayOnce();
    // The stage's part runs while _stage is still set and the visit has not ended; both change
    // further down. The visit object itself lives until hide "did", because stageRemoved receives
    // it.
    if (visit_) stageHidden(*visit_);
    // Must precede the resume of pausedTweens_ below: that list can hold the scene's own tweens as
    // well as others of the app, and resuming first would set the scene's running again.
    if (options_.cancelsAllTweens) engine.tweens().cancelAll();
    else engine.tweens().cancelTag(name());
    for (const auto& tag : options_.hideTags) engine.tweens().cancelTag(tag);
    for (auto h : pausedTweens_) engine.tweens().resume(h);  // paused here, not the scene's own
    pausedTweens_.clear();
    if (visit_) visit_->end();
    _stage = nullptr;
    hooks_.remove("footer");
    if (options_.switchesIdleOff && hooks_.idleOn) hooks_.idleOn();
}

void StageScene::hideDid(const eng::SceneEvent& e) {
    // A parent that is null or not a ResumableScene makes the cast give null, and nothing is
    // called. The option decides whether the parent resumes before this scene's views go or after.
    auto resumeParent = [&e] {
        if (auto* parent = dynamic_cast<ResumableScene*>(e.parent)) parent->resumeScene();
    };
    if (!options_.resumeSceneLast) resumeParent();
    if (visit_) stageRemoved(*visit_);
    if (visitRoot_) visitRoot_->removeSelf();
    visitRoot_ = {};
    stageLayer_ = {};
    frontLayer_ = {};
    scrollView_ = {};
    tapEffect_ = {};
    footer_ = {};
    cover_ = {};
    // The kit goes before visit_, because the item bar was handed a raw pointer to the visit when
    // itemBarTimers is set.
    itemList_.reset();
    skipBtn_.reset();
    tapFilter_.reset();
    menuList_.reset();
    clearPauseState();
    visit_.reset();
    if (options_.resumeSceneLast) resumeParent();
}

// Called at both ends of a show, so that no handle or count from one visit reaches the next. It
// drops the handles without resuming them; hide "will" has by then resumed the paused tweens.
void StageScene::clearPauseState() {
    activeTimers.clear();
    activeSkelos.clear();
    pausedTweens_.clear();
    pauseCount = 0;
}

} // namespace game
