// The game's tween operations over the engine's tweens. Every one puts the current scene's
// name in the caller's options as tag when they carry none, and guards against a missing
// object: an assertion (ScriptError "Error: transitionで動かすオブジェクトが存在しません") in
// debug builds, a call that does nothing and returns no tween in release builds. to() and
// from() also honour the time-shortening factor (timer::shorteningFactor), and to() understands the `parabola`
// easing. The engine's own Tweens stay reachable through app().engine().tweens().
#pragma once
#include "engine/anim/tweens.h"

namespace game {

namespace easing {
// An easing value understood only by transition::to: a throw along a parabola (see to()).
double parabola(double p);
bool isParabola(const eng::Easing& e);
} // namespace easing

namespace transition {

// With the parabola easing the tween becomes three: a linear horizontal move and a sine rise
// to the given y over half the time, then the fall back to the y at the call. They share the
// given tag, or a fresh "parabola_" one, which is written back into p; the horizontal move's
// handle is returned.
eng::TweenHandle to(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p);
eng::TweenHandle from(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p);
eng::TweenHandle fadeIn(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p);   // to alpha 1
eng::TweenHandle fadeOut(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p);  // to alpha 0
eng::TweenHandle moveTo(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p);   // p.x, p.y
eng::TweenHandle moveBy(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p);   // p.x, p.y as amounts
eng::TweenHandle scaleTo(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p);  // p.xScale, p.yScale
eng::TweenHandle scaleBy(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p);
// Alpha to 0 and back, for ever, p.time per blink.
eng::TweenHandle blink(eng::Ref<eng::DisplayObject> target, eng::TweenParams& p);

// For callers that do not need the options back.
template <class Op>
eng::TweenHandle with(Op op, eng::Ref<eng::DisplayObject> target, eng::TweenParams p) {
    return op(target, p);
}

} // namespace transition
} // namespace game
