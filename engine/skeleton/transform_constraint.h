// A transform constraint of a skeleton instance: moves its bones' rotation, position, scale
// and shear towards the target bone's (plus offsets), each by its own mix; in world or local
// space, absolutely or added to the bones' own.
#pragma once
#include "engine/skeleton/constraint_data.h"

namespace eng::skel {

class Skeleton;

class TransformConstraint {
public:
    explicit TransformConstraint(const TransformConstraintData& data) : data_(&data) { setToSetupPose(); }

    const TransformConstraintData& data() const { return *data_; }
    void setToSetupPose() { mixes = data_->mixes; }
    void apply(Skeleton& skeleton) const;

    TransformMixes mixes;
    bool active = true;

private:
    void applyWorld(Skeleton& skeleton) const;
    void applyLocal(Skeleton& skeleton) const;

    const TransformConstraintData* data_;
};

} // namespace eng::skel
