/*
 * Turns a bone-relative point and angle into world space through the bone's transform.
 */
#include "engine/skeleton/point_attachment.h"

#include "engine/skeleton/bone.h"

#include <cmath>
#include <numbers>

namespace eng::skel {

void PointAttachment::worldPosition(const Bone& bone, float& wx, float& wy) const { bone.localToWorld(x, y, wx, wy); }

float PointAttachment::worldRotation(const Bone& bone) const {
    constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
    float r = rotation / kDegrees;
    float cx = std::cos(r), sy = std::sin(r);
    // Sends the unit direction through the bone's matrix, so a flip or uneven scale changes the
    // angle too: with a = -1, d = 1 and b = c = 0, rotation 0 becomes 180.
    return std::atan2(bone.c * cx + bone.d * sy, bone.a * cx + bone.b * sy) * kDegrees;
}

} // namespace eng::skel
