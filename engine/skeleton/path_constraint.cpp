#include "engine/skeleton/path_constraint.h"

#include "engine/skeleton/skeleton.h"

#include <cmath>

namespace eng::skel {
namespace {

constexpr float kTiny = 1e-5f;

void turn(Bone& b, float degrees) {
    float cs = std::cos(degrees * kRadians), sn = std::sin(degrees * kRadians);
    Mat2 m = Mat2{cs, -sn, sn, cs} * Mat2{b.a, b.b, b.c, b.d};
    b.a = m.a, b.b = m.b, b.c = m.c, b.d = m.d;
}

} // namespace

void PathConstraint::apply(Skeleton& sk) {
    if (values.rotateMix <= 0 && values.translateMix <= 0) return;
    if (!slotPath(sk, data_->target, shape_) || !sampler_.measure(shape_)) return;
    place(sk);
}

void PathConstraint::place(Skeleton& sk) {
    const PathConstraintData& d = *data_;
    const auto count = d.bones.size();
    const bool tangent = d.rotateMode == RotateMode::Tangent, scale = d.rotateMode == RotateMode::ChainScale;
    const float total = sampler_.length();
    boneLengths_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Bone& b = sk.bones()[static_cast<std::size_t>(d.bones[i])];
        boneLengths_[i] = b.data().length * std::sqrt(b.a * b.a + b.c * b.c);
    }
    // Where each bone starts along the path, and for a chain where the last one ends.
    distances_.resize(tangent ? count : count + 1);
    float at = d.positionMode == PositionMode::Percent ? values.position * total : values.position;
    for (std::size_t i = 0; i < distances_.size(); ++i) {
        distances_[i] = at;
        if (i >= count) break;
        switch (d.spacingMode) {
        case SpacingMode::Length: at += boneLengths_[i] + values.spacing; break;
        case SpacingMode::Fixed: at += values.spacing; break;
        case SpacingMode::Percent: at += values.spacing * total; break;
        }
    }
    points_.resize(distances_.size() * 3);
    for (std::size_t i = 0; i < distances_.size(); ++i)
        sampler_.at(distances_[i], points_[3 * i], points_[3 * i + 1], points_[3 * i + 2]);

    const Bone& slotBone = sk.bones()[static_cast<std::size_t>(sk.slots()[static_cast<std::size_t>(d.target)].data().bone)];
    // Offsets turn with the target's frame: a mirrored one turns them the other way.
    float offset = d.offsetRotation * (slotBone.a * slotBone.d - slotBone.b * slotBone.c > 0 ? 1.0f : -1.0f);
    // A plain chain hangs each bone from the previous one's tip.
    const bool fromTip = d.rotateMode == RotateMode::Chain && d.offsetRotation == 0;
    float startX = points_[0], startY = points_[1];
    const float rotateMix = values.rotateMix, translateMix = values.translateMix;
    for (std::size_t i = 0; i < count; ++i) {
        Bone& b = sk.bones()[static_cast<std::size_t>(d.bones[i])];
        b.worldX += (startX - b.worldX) * translateMix;
        b.worldY += (startY - b.worldY) * translateMix;
        float nextX = 0, nextY = 0, angle = 0;
        if (tangent) {
            angle = points_[3 * i + 2] * kDegrees;
            if (i + 1 < count) nextX = points_[3 * (i + 1)], nextY = points_[3 * (i + 1) + 1];
        } else {
            nextX = points_[3 * (i + 1)], nextY = points_[3 * (i + 1) + 1];
            float dx = nextX - startX, dy = nextY - startY;
            angle = angleOf(dx, dy);
            if (scale && boneLengths_[i] > kTiny) {
                float s = (std::sqrt(dx * dx + dy * dy) / boneLengths_[i] - 1) * rotateMix + 1;
                b.a *= s;
                b.c *= s;
            }
        }
        if (rotateMix > 0) {
            turn(b, wrapDegrees(angle - angleOf(b.a, b.c) + offset) * rotateMix);
            if (fromTip) {
                float tipX = startX + b.data().length * b.a, tipY = startY + b.data().length * b.c;
                nextX += (tipX - nextX) * rotateMix;
                nextY += (tipY - nextY) * rotateMix;
            }
        }
        startX = nextX;
        startY = nextY;
        b.appliedValid = false;
    }
}

} // namespace eng::skel

namespace eng::skel {

// Path attachments are not read yet: no slot shows a path.
bool slotPath(const Skeleton&, int, PathShape&) { return false; }
void slotPathBones(const Skeleton&, int, std::vector<int>&) {}

} // namespace eng::skel
