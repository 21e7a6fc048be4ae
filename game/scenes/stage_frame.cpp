/*
 * Gives stages access to the running visit, the object that owns the views, skeletons and timers
 * of one play. Reads between visits give an empty result, while asking for timers or a layer then
 * throws, because there is nothing to own them. Callbacks are wrapped by the visit's guard before
 * they are handed on.
 */
#include "game/scenes/stage_frame.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <stdexcept>

namespace game {

StageFrame::StageFrame(StageOptions options, std::optional<StageFrameHooks> hooks)
    : StageScene(std::move(options), std::move(hooks)) {}

ViewTable& StageFrame::views() {
    if (visit()) return visit()->views();
    // The caller gets a table it can write to, so anything put in between visits is dropped at the
    // next call.
    noViews_.clear();
    return noViews_;
}

SkeloAnimationPtr StageFrame::skelo(const std::string& name) const {
    return visit() ? visit()->skeleton(name) : nullptr;
}

TimerTable& StageFrame::timers() {
    if (!visit()) throw std::logic_error("no visit under way");
    return visit()->timers();
}

eng::Ref<eng::Group> StageFrame::addLayer(const std::string& name, LayerIn where) {
    if (!visit()) throw std::logic_error("no visit under way");
    auto& display = app().engine().display();
    eng::Ref<eng::Group> parent = stageLayer();
    if (where == LayerIn::Scroll) {
        if (!scrollView()) throw std::logic_error("the stage has no frame-made scroll view");
        parent = scrollView()->content();
    }
    auto layer = display.newGroup(parent);
    layer->name = name;
    visit()->views()[name] = layer;
    return layer;
}

void StageFrame::addSkelo(const std::string& name, SkeloAnimationPtr skelo) {
    if (skelo && visit()) visit()->addSkeleton(name, std::move(skelo));
}

void StageFrame::pauseAnim() {
    app().engine().tweens().pauseAll();
    if (!visit()) return;
    visit()->pauseRunningTimers();
    visit()->stopSkeletons();
}

void StageFrame::showPrologueSkip(std::function<void()> onSkip) {
    if (auto* skip = skipBtn(); skip && visit()) skip->show(std::nullopt, visit()->guard(std::move(onSkip)));
}

void StageFrame::startEnding(int n, const std::vector<Step>& steps) {
    if (!beginEnding(n)) return;
    // The caller's list is const, so the guards go into a copy. When beginEnding refuses the
    // ending, no step is scheduled.
    std::vector<Step> guarded = steps;  // no step runs once the visit is over
    for (auto& step : guarded) step.func = visit()->guard(std::move(step.func));
    timer::performAbsoluteSequentially(guarded, visit()->timers());
}

} // namespace game
