#include "game/modu/transition.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "game/modu/current_scene.h"
#include "game/modu/string_functions.h"
#include "game/modu/timer_additions.h"

#include <cmath>

namespace game {

namespace easing {

double parabola(double p) { return p; }

bool isParabola(const eng::Easing& e) {
    auto* fn = e.target<double (*)(double)>();
    return fn && *fn == &parabola;
}

} // namespace easing

namespace transition {

namespace {

eng::Tweens& tweens() { return app().engine().tweens(); }

// The default tag and the missing-object guard; false: do nothing.
bool guard(const eng::Ref<eng::DisplayObject>& target, eng::TweenParams& p) {
    if (p.tag.empty()) p.tag = currentSceneName();
    if (target) return true;
    if (app().buildFlags.isDebug) throw eng::ScriptError("Error: transitionで動かすオブジェクトが存在しません");
    return false;
}

void shorten(eng::TweenParams& p) {
    const double factor = timer::shorteningFactor();
    p.time *= factor;
    p.delay *= factor;
}

eng::TweenHandle guarded(eng::TweenHandle (eng::Tweens::*op)(eng::Ref<eng::DisplayObject>, eng::TweenParams),
                         const eng::Ref<eng::DisplayObject>& target, eng::TweenParams& p) {
    if (!guard(target, p)) return {};
    return (tweens().*op)(target, p);
}

eng::TweenHandle parabolaSplit(const eng::Ref<eng::DisplayObject>& target, eng::TweenParams& p) {
    if (p.tag.empty()) p.tag = uniqueName("parabola_");
    if (!guard(target, p)) return {};
    const double startY = target->y;

    eng::TweenParams across = p;
    across.y.reset();
    across.transition = eng::easing::linear;

    eng::TweenParams up = p;
    up.x.reset();
    up.time = p.time / 2;
    up.transition = eng::easing::outSine;
    up.onComplete = {};

    eng::TweenParams down = up;
    down.y = startY;
    down.delay = p.delay + p.time / 2;
    down.transition = eng::easing::inSine;
    down.onStart = {};

    eng::TweenHandle h = tweens().to(target, across);
    if (up.y) {
        tweens().to(target, up);
        tweens().to(target, down);
    }
    return h;
}

} // namespace

eng::TweenHandle to(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p) {
    shorten(p);
    if (easing::isParabola(p.transition)) return parabolaSplit(target, p);
    return guarded(&eng::Tweens::to, target, p);
}

eng::TweenHandle from(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p) {
    shorten(p);
    return guarded(&eng::Tweens::from, target, p);
}

eng::TweenHandle fadeIn(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p) {
    p.alpha = 1;
    return guarded(&eng::Tweens::to, target, p);
}

eng::TweenHandle fadeOut(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p) {
    p.alpha = 0;
    return guarded(&eng::Tweens::to, target, p);
}

eng::TweenHandle moveTo(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p) {
    return guarded(&eng::Tweens::to, target, p);
}

eng::TweenHandle moveBy(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p) {
    return guarded(&eng::Tweens::by, target, p);
}

eng::TweenHandle scaleTo(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p) {
    return guarded(&eng::Tweens::to, target, p);
}

eng::TweenHandle scaleBy(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p) {
    return guarded(&eng::Tweens::by, target, p);
}

eng::TweenHandle blink(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p) {
    p.alpha = 0;
    p.transition = eng::easing::continuousLoop;
    p.iterations = 0;
    return guarded(&eng::Tweens::to, target, p);
}

} // namespace transition
} // namespace game
