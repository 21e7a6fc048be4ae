// Constraints as loaded: IK, transform and path constraints with their setup values. Each has
// an order among all constraints of the file (the order they are applied in) and may be a skin
// constraint, active only while the skin lists it.
#pragma once
#include <string>
#include <vector>

namespace eng::skel {

// What every kind shares.
struct ConstraintData {
    std::string name;
    int order = 0;
    bool skinRequired = false;
    std::vector<int> bones;   // the constrained bones, by index
};

// Turns one bone towards a target, or bends two (a parent and its child) to reach it.
struct IkConstraintData : ConstraintData {
    int target = 0;           // bone
    float mix = 1;
    float softness = 0;
    int bendDirection = 1;    // 1 bends the child positively, -1 the other way
    bool compress = false, stretch = false, uniform = false;
};

// The mixes shared by a constraint's setup values and its animated pose.
struct TransformMixes {
    float rotate = 1, translate = 1, scale = 1, shear = 1;
};

// Moves the bones towards the target's transform (world or local, absolute or relative).
struct TransformConstraintData : ConstraintData {
    int target = 0;           // bone
    bool local = false, relative = false;
    float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
    TransformMixes mixes;
};

enum class PositionMode { Fixed, Percent };
enum class SpacingMode { Length, Fixed, Percent };
enum class RotateMode { Tangent, Chain, ChainScale };

// The animated values of a path constraint.
struct PathValues {
    float position = 0, spacing = 0, rotateMix = 1, translateMix = 1;
};

// Places the bones along the path attachment shown in a slot.
struct PathConstraintData : ConstraintData {
    int target = 0;           // slot
    PositionMode positionMode = PositionMode::Percent;
    SpacingMode spacingMode = SpacingMode::Length;
    RotateMode rotateMode = RotateMode::Tangent;
    float offsetRotation = 0;
    PathValues values;
};

// Every constraint of a skeleton file.
struct ConstraintSetData {
    std::vector<IkConstraintData> ik;
    std::vector<TransformConstraintData> transform;
    std::vector<PathConstraintData> path;
};

} // namespace eng::skel
