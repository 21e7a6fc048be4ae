/*
 * Wraps a stage's callbacks in the visit's guard before hanging them on a skeleton. The plain form
 * of onSkeletonEvent funnels into the listener form, and a completion is the skeleton's
 * "onComplete" event reduced to the animation's name. A null skeleton is passed over without a
 * listener.
 */
#include "game/stages/kit/skeleton_listeners.h"

namespace game::kit {

void onSkeletonEvent(const SkeloAnimationPtr& skelo, const StageVisit& visit, const std::string& event,
                     std::function<void()> fn) {
    // An empty fn still puts a listener on, one that does nothing.
    onSkeletonEvent(skelo, visit, event, SkeloListener([fn = std::move(fn)](eng::skel::TrackEntry&, const eng::skel::Event*) {
                        if (fn) fn();
                    }));
}

void onSkeletonEvent(const SkeloAnimationPtr& skelo, const StageVisit& visit, const std::string& event,
                     SkeloListener fn) {
    if (!skelo) return;
    skelo->addEventListener(event, visit.guard<eng::skel::TrackEntry&, const eng::skel::Event*>(std::move(fn)));
}

void onSkeletonComplete(const SkeloAnimationPtr& skelo, const StageVisit& visit,
                        std::function<void(const std::string& animation)> fn) {
    if (!skelo) return;
    auto done = visit.guard<const std::string&>(std::move(fn));
    skelo->addEventListener("onComplete", [done](eng::skel::TrackEntry& entry, const eng::skel::Event*) {
        done(entry.animationName());
    });
}

} // namespace game::kit
