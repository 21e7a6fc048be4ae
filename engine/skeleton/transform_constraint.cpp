/*
 * Each bone in the constraint's list is drawn towards one target bone, with separate mixes for
 * rotation, position, scale and shear. One branch edits the bones' world axes (a, c for x and b, d
 * for y) and world position in place, then marks their local values as out of date. The other
 * edits the local values and has the skeleton rebuild the world transform from them. The two meet
 * through appliedValid: the local branch refreshes whatever it reads, because an earlier world
 * edit may have left it behind.
 */
#include "engine/skeleton/transform_constraint.h"

#include "engine/skeleton/skeleton.h"

#include <cmath>

namespace eng::skel {
namespace {

constexpr float kTiny = 1e-5f;

// Sets the length of one world axis (x: a, c; y: b, d).
void resize(float& x, float& y, float length) {
    float now = std::sqrt(x * x + y * y);
    // An axis this short has no usable direction, and dividing by its length would blow up, so it
    // stays as it is.
    if (now < kTiny) return;
    x *= length / now;
    y *= length / now;
}

// The y axis's angle from the x axis, less the right angle an unsheared bone has.
float shearOf(float a, float b, float c, float d) { return wrapDegrees(angleOf(b, d) - angleOf(a, c) - 90); }

// Keeps the y axis's length and leaves the x axis alone, so shearing changes neither scale.
void setYAxisAngle(Bone& bone, float degrees) {
    float length = std::sqrt(bone.b * bone.b + bone.d * bone.d);
    bone.b = std::cos(degrees * kRadians) * length;
    bone.d = std::sin(degrees * kRadians) * length;
}

} // namespace

void TransformConstraint::apply(Skeleton& skeleton) const {
    if (data_->local) applyLocal(skeleton);
    else applyWorld(skeleton);
}

void TransformConstraint::applyWorld(Skeleton& sk) const {
    const Bone& t = sk.bones()[static_cast<std::size_t>(data_->target)];
    const TransformConstraintData& d = *data_;
    const bool relative = d.relative;
    // Offsets are turns in the target's frame: a mirrored target turns them the other way.
    float mirror = t.a * t.d - t.b * t.c > 0 ? 1.0f : -1.0f;
    // Measured before the loop, so all the bones are drawn towards the same values.
    float targetAngle = angleOf(t.a, t.c), targetShear = shearOf(t.a, t.b, t.c, t.d);
    float targetScaleX = std::sqrt(t.a * t.a + t.c * t.c), targetScaleY = std::sqrt(t.b * t.b + t.d * t.d);
    float ox = 0, oy = 0;
    t.localToWorld(d.offsetX, d.offsetY, ox, oy);
    for (int index : d.bones) {
        Bone& b = sk.bones()[static_cast<std::size_t>(index)];
        if (mixes.rotate != 0) {
            // Wrapping makes the bone turn the short way: with the target at 170 and the bone at
            // -170 the difference of 340 becomes -20, and a mix of 0.5 turns it by -10.
            float by = relative ? targetAngle : targetAngle - angleOf(b.a, b.c);
            b.rotateWorld(wrapDegrees(by + d.offsetRotation * mirror) * mixes.rotate);
        }
        if (mixes.translate != 0) {
            // Relative adds the offset point's whole world position; absolute covers only a share
            // of the distance to it.
            if (relative) {
                b.worldX += ox * mixes.translate;
                b.worldY += oy * mixes.translate;
            } else {
                b.worldX += (ox - b.worldX) * mixes.translate;
                b.worldY += (oy - b.worldY) * mixes.translate;
            }
        }
        if (mixes.scale != 0) {
            float sx = std::sqrt(b.a * b.a + b.c * b.c), sy = std::sqrt(b.b * b.b + b.d * b.d);
            if (relative) {
                // A target scale of 1 changes nothing: the factor is 1 plus the mixed excess, so
                // 1.5 at mix 0.5 gives 1.25.
                resize(b.a, b.c, sx * ((targetScaleX - 1 + d.offsetScaleX) * mixes.scale + 1));
                resize(b.b, b.d, sy * ((targetScaleY - 1 + d.offsetScaleY) * mixes.scale + 1));
            } else {
                resize(b.a, b.c, sx + (targetScaleX - sx + d.offsetScaleX) * mixes.scale);
                resize(b.b, b.d, sy + (targetScaleY - sy + d.offsetScaleY) * mixes.scale);
            }
        }
        if (mixes.shear != 0) {
            float own = shearOf(b.a, b.b, b.c, b.d);
            float by = relative ? targetShear : wrapDegrees(targetShear - own);
            // Starts from the y axis's present angle, so the rotation applied above is kept.
            setYAxisAngle(b, angleOf(b.b, b.d) + (by + d.offsetShearY * mirror) * mixes.shear);
        }
        // The world values no longer match applied, so it must be refreshed before anyone reads
        // it.
        b.appliedValid = false;
    }
}

void TransformConstraint::applyLocal(Skeleton& sk) const {
    Bone& target = sk.bones()[static_cast<std::size_t>(data_->target)];
    sk.refreshApplied(target);
    const BoneLocal& t = target.applied;
    const TransformConstraintData& d = *data_;
    for (int index : d.bones) {
        Bone& b = sk.bones()[static_cast<std::size_t>(index)];
        sk.refreshApplied(b);
        BoneLocal& l = b.applied;
        // Mixes need no test for zero here: a zero mix adds nothing and multiplies the scale by 1.
        if (d.relative) {
            l.rotation += (t.rotation + d.offsetRotation) * mixes.rotate;
            l.x += (t.x + d.offsetX) * mixes.translate;
            l.y += (t.y + d.offsetY) * mixes.translate;
            l.scaleX *= (t.scaleX - 1 + d.offsetScaleX) * mixes.scale + 1;
            l.scaleY *= (t.scaleY - 1 + d.offsetScaleY) * mixes.scale + 1;
            l.shearY += (t.shearY + d.offsetShearY) * mixes.shear;
        } else {
            l.rotation += wrapDegrees(t.rotation + d.offsetRotation - l.rotation) * mixes.rotate;
            l.x += (t.x + d.offsetX - l.x) * mixes.translate;
            l.y += (t.y + d.offsetY - l.y) * mixes.translate;
            l.scaleX += (t.scaleX + d.offsetScaleX - l.scaleX) * mixes.scale;
            l.scaleY += (t.scaleY + d.offsetScaleY - l.scaleY) * mixes.scale;
            l.shearY += wrapDegrees(t.shearY + d.offsetShearY - l.shearY) * mixes.shear;
        }
        // Without this the new local values would not reach the bone's world transform.
        sk.updateBoneWorld(b);
    }
}

} // namespace eng::skel
