// The constraints of a skeleton instance and the order a frame is posed in: the update cache,
// bones and constraints sorted so that every bone is posed after its parent, every constraint
// after the bones it reads (its target, the constrained bones' parents) and every bone below
// a constrained bone after that constraint. Constraints keep the file's order among themselves.
// Skin bones and skin constraints are left out while the skin does not list them.
#pragma once
#include "engine/skeleton/ik_constraint.h"
#include "engine/skeleton/path_constraint.h"
#include "engine/skeleton/transform_constraint.h"

#include <vector>

namespace eng::skel {

class Skeleton;
class SkeletonData;

class SkeletonConstraints {
public:
    explicit SkeletonConstraints(const SkeletonData& data);

    std::vector<IkConstraint>& ik() { return ik_; }
    const std::vector<IkConstraint>& ik() const { return ik_; }
    std::vector<TransformConstraint>& transform() { return transform_; }
    const std::vector<TransformConstraint>& transform() const { return transform_; }
    std::vector<PathConstraint>& path() { return path_; }
    const std::vector<PathConstraint>& path() const { return path_; }

    void setToSetupPose();
    // Works out which bones and constraints are active for the skeleton's skin, and their order.
    void updateCache(Skeleton& skeleton);
    // Poses the world transforms from the bones' applied poses, in the cached order.
    void update(Skeleton& skeleton);

    enum class Kind { Bone, Ik, Transform, Path };
    struct Step {
        Kind kind;
        int index;
    };
    const std::vector<Step>& cache() const { return cache_; }

private:
    class Sorter;

    const SkeletonData* data_;
    std::vector<std::vector<int>> children_;
    std::vector<IkConstraint> ik_;
    std::vector<TransformConstraint> transform_;
    std::vector<PathConstraint> path_;
    std::vector<Step> cache_;
    std::vector<int> pathBones_;
};

} // namespace eng::skel
