// A path constraint of a skeleton instance: places its bones one after another along the
// path shown in the target slot (from a fixed or percent position, spaced by bone length, a
// fixed distance or a percent of the path) and turns them along its tangent, or towards the
// next bone's place (chain), scaling them to reach it (chain scale).
#pragma once
#include "engine/skeleton/constraint_data.h"
#include "engine/skeleton/path_geometry.h"

#include <vector>

namespace eng::skel {

class Skeleton;

class PathConstraint {
public:
    explicit PathConstraint(const PathConstraintData& data) : data_(&data) { setToSetupPose(); }

    const PathConstraintData& data() const { return *data_; }
    void setToSetupPose() { values = data_->values; }
    // Does nothing while the target slot shows no path.
    void apply(Skeleton& skeleton);

    PathValues values;
    bool active = true;

private:
    void place(Skeleton& skeleton);

    const PathConstraintData* data_;
    // Kept between frames so that a running skeleton allocates nothing.
    PathShape shape_;
    PathSampler sampler_;
    std::vector<float> distances_, points_, boneLengths_;
};

// The path attachment shown in a slot, in world space; false when the slot shows none.
bool slotPath(const Skeleton& skeleton, int slot, PathShape& out);
// The bones that the slot's path attachments in the data's skins are weighted to.
void slotPathBones(const Skeleton& skeleton, int slot, std::vector<int>& out);

} // namespace eng::skel
