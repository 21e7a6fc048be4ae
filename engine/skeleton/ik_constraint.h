// An IK constraint of a skeleton instance: its animated values and the solve that turns one
// bone towards the target bone, or bends a parent and its child so the child's tip reaches it.
#pragma once
#include "engine/skeleton/constraint_data.h"

namespace eng::skel {

class Skeleton;

class IkConstraint {
public:
    explicit IkConstraint(const IkConstraintData& data) : data_(&data) { setToSetupPose(); }

    const IkConstraintData& data() const { return *data_; }
    void setToSetupPose();
    // Poses the constrained bones; their parents and the target are already posed.
    void apply(Skeleton& skeleton) const;

    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false;
    bool active = true;

private:
    const IkConstraintData* data_;
};

} // namespace eng::skel
