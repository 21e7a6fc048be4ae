// Reads the constraints of a 3.x skeleton file: the "ik", "transform" and "path" lists, the
// constraints and bones a skin lists, and the constraint timelines of an animation. Members a
// release leaves out take the values that release meant (every mix 1, bend positive).
#pragma once
#include "engine/skeleton/animation.h"
#include "engine/skeleton/json_keys.h"
#include "engine/skeleton/skeleton_data.h"

#include <string>

namespace eng::skel {

// After the bones and slots are read. Lengths and positions are multiplied by scale.
void readConstraints(const json::Json& root, SkeletonData& data, float scale);

// The "bones", "ik", "transform" and "path" name lists of a skin in the list layout.
void readSkinConstraints(const json::Json& skin, const SkeletonData& data, Skin& out);

// True when key names a group of constraint timelines (read into anim); false otherwise.
bool readConstraintTimelines(const std::string& key, const json::Json& value, const SkeletonData& data,
                             float scale, const std::string& where, Animation& anim);

} // namespace eng::skel
