// A visit's listeners on a skeleton animation: named events and the completion. They run only
// while the visit lives, so a skeleton still running into the next frame after the stage hid,
// or a callback queued from a finished visit, reaches nothing of the stage. They hold neither
// the skeleton nor the layer, so nothing keeps either alive.
// Not here: the skeleton helper (game/plugin/skelo/skelo_helper.h).
#pragma once
#include "game/plugin/skelo/skelo_helper.h"
#include "game/scenes/stage_visit.h"

#include <functional>
#include <string>

namespace game::kit {

// The skeleton event name of the animation's data; a later listener of the name replaces it.
void onSkeletonEvent(const SkeloAnimationPtr& skelo, const StageVisit& visit, const std::string& event,
                     std::function<void()> fn);
void onSkeletonEvent(const SkeloAnimationPtr& skelo, const StageVisit& visit, const std::string& event,
                     SkeloListener fn);
// The completion, with the name of the animation that completed.
void onSkeletonComplete(const SkeloAnimationPtr& skelo, const StageVisit& visit,
                        std::function<void(const std::string& animation)> fn);

} // namespace game::kit
