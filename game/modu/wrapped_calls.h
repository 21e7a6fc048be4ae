// The wrapped platform calls that the media modules make: a tween with the default tag and the
// missing-object guard, a timer start that honours time-shortening, the debug print, and tags
// unique to one call. One place, so the media modules follow the game's wrapping order.
#pragma once
#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"

#include <string>

namespace game::wrapped {

eng::TweenHandle to(eng::Ref<eng::DisplayObject> target, eng::TweenParams p);
eng::TweenHandle from(eng::Ref<eng::DisplayObject> target, eng::TweenParams p);
eng::TimerHandle after(double delayMs, eng::TimerFn fn, int iterations = 1);
void print(const std::string& first, const std::string& second);
// prefix + the app's running time in ms + a counter, so two calls in one frame differ.
std::string uniqueTag(const std::string& prefix);

} // namespace game::wrapped
