#include "game/scenes/stage_frame.h"

#include "engine/core/engine.h"
#include "game/app.h"

namespace game {

StageFrame::StageFrame(StageOptions options, FrameOptions frame, std::optional<StageFrameHooks> hooks)
    : StageScene(std::move(options), std::move(hooks)), frame_(frame) {}

TimerTable& StageFrame::timers() {
    if (!visit()) throw std::logic_error("no visit under way");
    return visit()->timers();
}

void StageFrame::show(const eng::SceneEvent& e) {
    if (e.phase == "will") {
        views.clear();
        skelos.clear();
    }
    StageScene::show(e);
    if (e.phase == "will") collectFrameViews();
}

void StageFrame::hide(const eng::SceneEvent& e) {
    StageScene::hide(e);
    if (e.phase != "did") return;
    views.clear();
    skelos.clear();
}

void StageFrame::collectFrameViews() {
    if (!visit() || !_stage) return;
    views["frontLayer"] = frontLayer();
    if (auto* bar = itemList()) views["itemList"] = bar->group();
    views["tapEffectZone"] = tapEffectZone();
    if (auto* skip = skipBtn()) views["skipBtn"] = skip->group();
    if (auto* menu = menuList()) views["menuList"] = menu->group();
    if (auto* filter = tapFilter()) views["tapFilter"] = filter->rect();
    views["_footer"] = footerPicture();
    views["_cover"] = coverPicture();
}

eng::Ref<eng::Group> StageFrame::addLayer(const std::string& name) {
    auto layer = app().engine().display().newGroup(stageLayer());
    layer->name = name;
    views[name] = layer;
    return layer;
}

void StageFrame::addSkelo(const std::string& name, SkeloAnimationPtr skelo) {
    if (!skelo || !visit()) return;
    skelos[name] = skelo;
    visit()->addSkeleton({[skelo] { return skelo->isAnimationStarted(); },
                          [skelo] { skelo->stopAnimation(); },
                          [skelo] { skelo->startAnimation(); }});
}

void StageFrame::pauseAnim() {
    app().engine().tweens().pauseAll();
    if (!visit()) return;
    visit()->pauseRunningTimers();
    for (auto& [name, skelo] : skelos) skelo->stopAnimation();
}

void StageFrame::showPrologueSkip(std::function<void()> onSkip) {
    if (auto* skip = skipBtn()) skip->show(std::nullopt, std::move(onSkip));
}

void StageFrame::startEnding(int n, const std::vector<Step>& steps) {
    if (auto* bar = itemList()) bar->group()->isVisible = false;
    if (auto* menu = menuList()) menu->group()->isVisible = false;
    if (visit()) timer::performAbsoluteSequentially(steps, visit()->timers());
    if (auto* skip = skipBtn()) skip->show(n, [this] { skipEnding(); });
}

void StageFrame::endEnding() {
    if (!isReplay()) {
        switch (frame_.windDown) {
        case WindDown::None: break;
        case WindDown::PauseAnim: pauseAnim(); break;
        case WindDown::FadeOneShots: app().sound.fadeOutActivePlayOnce(); break;
        }
    }
    handOver();
}

void StageFrame::skipEnding() {
    app().engine().tweens().cancelAll();
    if (visit()) visit()->cancelTimers();
    handOver(frame_.skipRepeatsUnlock);
}

} // namespace game
