// Bones: their setup data, their current local pose and the world transform computed from the
// parent chain (rotation, scale and shear; the skeleton's own position and scale at the root).
#pragma once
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
};

// A bone of a skeleton instance: local pose plus world transform [a b; c d] and origin.
class Bone {
public:
    explicit Bone(const BoneData& data) : data_(&data), local(data.setup) {}

    const BoneData& data() const { return *data_; }
    // parent is null for the root; sx, sy and x, y are the skeleton's scale and position.
    void updateWorldTransform(const Bone* parent, float sx, float sy, float x, float y);

    // World position of a point given in this bone's space.
    void localToWorld(float lx, float ly, float& wx, float& wy) const {
        wx = a * lx + b * ly + worldX;
        wy = c * lx + d * ly + worldY;
    }

private:
    const BoneData* data_;

public:
    BoneLocal local;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

} // namespace eng::skel
