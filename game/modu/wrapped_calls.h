// The wrapped platform calls that the media modules make, in the game's wrapping order: tweens
// through the common tween wrappers (time-shortening, default tag, missing-object guard),
// timers through the shortened timer start, and tags unique to one call.
#pragma once
#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"

#include <string>

namespace game::wrapped {

eng::TweenHandle to(eng::Ref<eng::DisplayObject> target, eng::TweenParams p);
eng::TweenHandle from(eng::Ref<eng::DisplayObject> target, eng::TweenParams p);
eng::TimerHandle after(double delayMs, eng::TimerFn fn, int iterations = 1);
// prefix + the app's running time in ms + a counter, so two calls in one frame differ.
std::string uniqueTag(const std::string& prefix);

} // namespace game::wrapped
