#include "game/modu/wrapped_calls.h"

#include "engine/core/error_route.h"
#include "game/app.h"

#include <cstdio>

namespace game::wrapped {

namespace {

// Missing target: an assertion in debug builds, nothing at all in release builds.
bool guard(const eng::Ref<eng::DisplayObject>& target) {
    if (target) return true;
    if (app().buildFlags.isDebug) throw eng::ScriptError("Error: transitionで動かすオブジェクトが存在しません");
    return false;
}

double factor() { return app().buildFlags.shorteningAnim ? 0.5 : 1.0; }

// A tween without a tag carries the current scene's name, also when an overlay started it.
void defaultTag(eng::TweenParams& p) {
    if (p.tag.empty()) p.tag = app().composer().currentSceneName();
}

} // namespace

eng::TweenHandle to(eng::Ref<eng::DisplayObject> target, eng::TweenParams p) {
    defaultTag(p);
    if (!guard(target)) return {};
    p.time *= factor();
    p.delay *= factor();
    return app().engine().tweens().to(target, std::move(p));
}

eng::TweenHandle from(eng::Ref<eng::DisplayObject> target, eng::TweenParams p) {
    defaultTag(p);
    if (!guard(target)) return {};
    p.time *= factor();
    p.delay *= factor();
    return app().engine().tweens().from(target, std::move(p));
}

eng::TimerHandle after(double delayMs, eng::TimerFn fn, int iterations) {
    return app().engine().timers().after(delayMs * factor(), std::move(fn), iterations);
}

void print(const std::string& first, const std::string& second) {
    if (app().buildFlags.isDebug) std::fprintf(stdout, "%s\t%s\n", first.c_str(), second.c_str());
}

std::string uniqueTag(const std::string& prefix) {
    return prefix + std::to_string(app().engine().now() / 1000) + "_" + std::to_string(++app().uniqueTags);
}

} // namespace game::wrapped
