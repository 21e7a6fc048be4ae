/*
 * Passes tweens and timers on to the game's own wrappers, taking the tween options by value so
 * that the tag filled in here does not reach the caller.
 */
#include "game/modu/wrapped_calls.h"

#include "game/app.h"
#include "game/modu/timer_additions.h"
#include "game/modu/transition.h"

namespace game::wrapped {

namespace {

// The scene manager's current scene, also while an overlay is up.
void defaultTag(eng::TweenParams& p) {
    if (p.tag.empty()) p.tag = app().composer().currentSceneName();
}

} // namespace

eng::TweenHandle to(eng::Ref<eng::DisplayObject> target, eng::TweenParams p) {
    defaultTag(p);
    return transition::to(target, p);
}

eng::TweenHandle from(eng::Ref<eng::DisplayObject> target, eng::TweenParams p) {
    defaultTag(p);
    return transition::from(target, p);
}

eng::TimerHandle after(double delayMs, eng::TimerFn fn, int iterations) {
    return timer::performWithDelay(delayMs, std::move(fn), iterations);
}

std::string uniqueTag(const std::string& prefix) {
    // The counter lives in the app and is raised before each use, so two tags with the same prefix
    // and time still differ.
    return prefix + std::to_string(app().engine().now() / 1000) + "_" + std::to_string(++app().modu.uniqueCounter);
}

} // namespace game::wrapped
