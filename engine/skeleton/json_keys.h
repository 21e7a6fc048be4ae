// Reading the keys of timelines, shared by the animation readers: curves and time-ordered
// keys, each failing with a SkeletonError that says where.
#pragma once
#include "engine/skeleton/curve.h"
#include "engine/skeleton/json_fields.h"

#include <string>

namespace eng::skel::json {

// The curve from a key towards the next one.
Curve curve(const Json& key, const std::string& where);

// Each key of a timeline, checked to be an object in time order: fn(key, time).
template <typename Fn>
void eachKey(const Json& keys, const std::string& where, Fn fn) {
    if (!keys.is_array()) fail(where + " is not a list");
    float last = -1;
    for (const Json& k : keys) {
        if (!k.is_object()) fail(where + ": a key is not an object");
        float time = number(k, "time", 0, where);
        if (time < last) fail(where + ": keys are not in time order");
        last = time;
        fn(k, time);
    }
}

} // namespace eng::skel::json
