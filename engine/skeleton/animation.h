// An animation: its timelines and its events, and its duration (the time of its last key).
#pragma once
#include "engine/skeleton/event.h"
#include "engine/skeleton/timeline.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::skel {

class Skeleton;

// A named animation of skeleton data.
class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<std::unique_ptr<Timeline>> timelines;
    std::vector<Event> events;   // in time order

    void reset(Skeleton& skeleton) const {
        for (const auto& t : timelines) t->reset(skeleton);
    }
    void apply(Skeleton& skeleton, float time, const Blend& blend) const {
        for (const auto& t : timelines) t->apply(skeleton, time, blend);
    }
};

} // namespace eng::skel
