// Bones: their setup data, their current local pose and the world transform computed from the
// parent chain (rotation, scale and shear; the skeleton's own position and scale at the root).
// Constraints change the applied pose (a per-frame copy of the local pose) or the world
// transform directly; the local pose that animations write is left alone.
#pragma once
#include "engine/skeleton/mat2.h"

#include <string>

namespace eng::skel {

// How much of the parent's transform a bone takes on.
enum class TransformMode { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

// A bone's pose relative to its parent; angles in degrees.
struct BoneLocal {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

// A bone as loaded.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;
    float length = 0;
    BoneLocal setup;
    TransformMode mode = TransformMode::Normal;
    bool skinRequired = false;   // only active while the skin lists it
};

// A bone of a skeleton instance: local pose plus world transform [a b; c d] and origin.
class Bone {
public:
    explicit Bone(const BoneData& data) : data_(&data), local(data.setup), applied(data.setup) {}

    const BoneData& data() const { return *data_; }
    // From the applied pose. parent is null for the root; sx, sy and x, y are the skeleton's
    // scale and position.
    void updateWorldTransform(const Bone* parent, float sx, float sy, float x, float y);
    // The part of the world transform the bone takes from its parent (and the skeleton's
    // scale), so that world = frame * the applied pose's own matrix.
    Mat2 parentFrame(const Bone* parent, float sx, float sy) const;
    // Recomputes the applied pose from the world transform (after a constraint set it).
    void updateAppliedFromWorld(const Bone* parent, float sx, float sy, float x, float y);

    // Turns both axes of the world transform (for constraints that set it directly).
    void rotateWorld(float degrees) {
        float cs = std::cos(degrees * kRadians), sn = std::sin(degrees * kRadians);
        Mat2 m = Mat2{cs, -sn, sn, cs} * Mat2{a, b, c, d};
        a = m.a, b = m.b, c = m.c, d = m.d;
    }
    // World position of a point given in this bone's space.
    void localToWorld(float lx, float ly, float& wx, float& wy) const {
        wx = a * lx + b * ly + worldX;
        wy = c * lx + d * ly + worldY;
    }

private:
    const BoneData* data_;

public:
    BoneLocal local;
    BoneLocal applied;
    bool appliedValid = true;   // false while the world transform was set past the applied pose
    bool active = true;         // a skin bone whose skin is not on is neither posed nor drawn
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

} // namespace eng::skel
