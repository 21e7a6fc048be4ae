// Tap listeners of a visit: fn runs for a tap on target while the visit lives (and never after
// it ended), and stops the tap unless passes is set. tapOnce takes the listener off at its
// first tap, so the target answers once however often it is tapped; tapOnceAt also hands fn
// the tap's point. onTapAnswer lets fn decide
// at each tap: true stops the tap at the target, false lets it on to what lies beneath (a
// target that takes taps only in some states of the stage).
// Not here: tables of targets (tap_table.h).
#pragma once
#include "engine/core/geometry.h"
#include "engine/display/display_object.h"
#include "game/scenes/stage_visit.h"

#include <functional>

namespace game::kit {

eng::ListenerId onTap(eng::Ref<eng::DisplayObject> target, const StageVisit& visit, std::function<void()> fn,
                      bool passes = false);
eng::ListenerId tapOnce(eng::Ref<eng::DisplayObject> target, const StageVisit& visit, std::function<void()> fn,
                        bool passes = false);
// tapOnce for an act that needs where the tap fell (content units).
eng::ListenerId tapOnceAt(eng::Ref<eng::DisplayObject> target, const StageVisit& visit,
                          std::function<void(eng::Point)> fn, bool passes = false);
eng::ListenerId onTapAnswer(eng::Ref<eng::DisplayObject> target, const StageVisit& visit, std::function<bool()> fn);

} // namespace game::kit
