// Skeleton events: what the data declares (name and default values) and what an animation
// fires at a time (values may differ per key).
#pragma once
#include <string>

namespace eng::skel {

// A declared event.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One firing of an event, as the animation keys it.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

} // namespace eng::skel
