#include "game/scenes/stage_scene.h"

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/models/stage.h"
#include "game/models/stage_model.h"
#include "game/modu/positions.h"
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
    visit_ = std::make_unique<StageVisit>(engine, ++generation_, name());
    replay_ = e.params.value("showAnimOnly", false);
    clearPauseState();
    _stage = app().progress().stages().findById(options_.stageId);
    if (!_stage) return;  // show "did" leads back

    app().positions.initPosition(app().settings.ImgDir + "stages/" + options_.stageId, _stage->baseDir);
    auto& display = engine.display();
    if (visitRoot_) visitRoot_->removeSelf();
    visitRoot_ = display.newGroup(view());
    stageLayer_ = display.newGroup(visitRoot_);
    buildStage(*visit_);
    buildKit();
    kitBuilt(*visit_);
    placeFooter();
    if (options_.switchesIdleOff && hooks_.idleOff) hooks_.idleOff();
}

void StageScene::buildKit() {
    auto& display = app().engine().display();
    frontLayer_ = display.newGroup(visitRoot_);
    itemList_.emplace(frontLayer_, visit_.get(), hooks_.resume);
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

void StageScene::placeFooter() {
    hooks_.show("footer", eng::Json{{"x", 0}, {"y", kContentH - 100}, {"width", kContentW}, {"height", 100}, {"service", "nend"}});
    footer_ = newImage(visitRoot_, app().settings.ImgDir + "ui/banner.jpg", kContentW / 2, kContentH - 50);
    cover_ = loadPositioned("ui/filter.png", visitRoot_);
}

void StageScene::showDid(const eng::SceneEvent& e) {
    if (!visit_) return;
    auto& v = *visit_;
    if (!_stage) return leave();
    if (replay_) {
        auto n = _stage->findEndingIdByAnimName(e.params.value("animId", std::string()));
        if (!n) return leave();
        v.finishEnding(*n, [this, &v](int id) { playEnding(v, id); });
    } else if (e.params.value("retry", false)) {
        startPlay(v);
    } else {
        startPrologue(v);
    }
}

bool StageScene::finishEnding(int n) {
    if (!visit_) return false;
    auto& v = *visit_;
    return v.finishEnding(n, [this, &v](int id) { playEnding(v, id); });
}

bool StageScene::handOver(bool unlock) {
    if (!visit_ || !visit_->ending()) return false;
    int n = *visit_->ending();
    return visit_->handOver([this, n, unlock] {
        if (replay_) return manager()->hideOverlay();
        eng::SceneOptions o;
        o.params = {{"result", resultFor(n)}, {"ending", n}};
        manager()->showOverlay(kResultOverlay, o);  // its listeners are in place from here on
        if (unlock) tellModel(n);
    });
}

void StageScene::tellModel(int n) {
    if (!_stage) return;
    if (n == 1) return _stage->clear();
    auto it = _stage->endings.find(n);
    if (unlocksEndingDirectly(n) && it != _stage->endings.end() && it->second) it->second->unlock();
    else _stage->unlockEnding(n);
}

void StageScene::leave() {
    if (isOverlay()) manager()->hideOverlay();
    else hooks_.change(kStageList);
}

void StageScene::pauseAnimation() {
    if (!visit_) return;
    if (options_.countsPauses) ++pauseCount;
    auto& tweens = app().engine().tweens();
    if (options_.pausesTaggedTweens) tweens.pauseTag(name(), &pausedTweens_);
    else tweens.pauseAll(&pausedTweens_);
    app().sound.pauseExceptBGM();
    for (auto h : visit_->pauseRunningTimers()) activeTimers.push_back(h);
    if (!options_.skeletonStep) return;
    const auto& skelos = visit_->skeletons();
    for (std::size_t i = 0; i < skelos.size(); ++i) {
        const auto& s = skelos[i];
        if (s.isAnimationStarted && s.isAnimationStarted()) {
            if (s.stop) s.stop();
            activeSkelos.push_back(i);
        }
    }
}

void StageScene::resumeAnimation() {
    if (!visit_) return;
    if (options_.countsPauses) {
        if (--pauseCount > 0) return;
        pauseCount = 0;
    }
    auto& engine = app().engine();
    for (auto h : pausedTweens_) engine.tweens().resume(h);
    app().sound.resumeExceptBGM();
    for (auto h : activeTimers) engine.timers().resume(h);
    const auto& skelos = visit_->skeletons();
    for (auto i : activeSkelos)
        if (i < skelos.size() && skelos[i].start) skelos[i].start();
    pausedTweens_.clear();
    activeTimers.clear();
    activeSkelos.clear();
}

void StageScene::showOverlayScene() {
    if (!options_.hasShowOverlayScene) return;
    app().sound.fadeOutActivePlayOnce();
    if (visit_) visit_->cancelTimers();
}

void StageScene::hideWill() {
    auto& engine = app().engine();
    app().sound.stopBgm();
    app().sound.fadeOutActivePlayOnce();
    if (visit_) stageHidden(*visit_);
    if (options_.cancelsAllTweens) engine.tweens().cancelAll();
    else engine.tweens().cancelTag(name());
    for (auto h : pausedTweens_) engine.tweens().resume(h);  // paused here, not the scene's own
    pausedTweens_.clear();
    if (visit_) visit_->end();
    _stage = nullptr;
    hooks_.remove("footer");
    if (options_.switchesIdleOff && hooks_.idleOn) hooks_.idleOn();
}

void StageScene::hideDid(const eng::SceneEvent& e) {
    if (auto* parent = dynamic_cast<ResumableScene*>(e.parent)) parent->resumeScene();
    if (visitRoot_) visitRoot_->removeSelf();
    visitRoot_ = {};
    stageLayer_ = {};
    frontLayer_ = {};
    tapEffect_ = {};
    footer_ = {};
    cover_ = {};
    itemList_.reset();
    skipBtn_.reset();
    tapFilter_.reset();
    menuList_.reset();
    clearPauseState();
    visit_.reset();
}

void StageScene::clearPauseState() {
    activeTimers.clear();
    activeSkelos.clear();
    pausedTweens_.clear();
    pauseCount = 0;
}

} // namespace game
