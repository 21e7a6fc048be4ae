/*
 * Converts bone poses in both directions between the applied local pose and the world matrix.
 * updateWorldTransform multiplies the frame from parentFrame by the applied pose's matrix;
 * updateAppliedFromWorld undoes that same frame and splits the rest into rotation, scale and
 * shear. Both read the parent's world values, so a parent must be up to date before its children.
 */
#include "engine/skeleton/bone.h"

#include <cmath>

namespace eng::skel {
namespace {

// The bone's own rotation, shear and scale.
Mat2 localMatrix(const BoneLocal& l) {
    // Each axis gets its own angle: with rotation 30 and shearY 10, the x axis points at 30
    // degrees and the y axis at 130.
    float rx = (l.rotation + l.shearX) * kRadians;
    float ry = (l.rotation + 90 + l.shearY) * kRadians;
    return {std::cos(rx) * l.scaleX, std::cos(ry) * l.scaleY, std::sin(rx) * l.scaleX, std::sin(ry) * l.scaleY};
}

// The parent's transform with the skeleton's scale taken out again.
Mat2 withoutSkeletonScale(const Bone& p, float sx, float sy) {
    // A skeleton scale of 0 can't be divided out, so that row is left as it is.
    float ix = sx != 0 ? 1 / sx : 1, iy = sy != 0 ? 1 / sy : 1;
    return {p.a * ix, p.b * ix, p.c * iy, p.d * iy};
}

} // namespace

Mat2 Bone::parentFrame(const Bone* parent, float sx, float sy) const {
    Mat2 skeletonScale{sx, 0, 0, sy};
    if (!parent) return skeletonScale;
    Mat2 p0 = withoutSkeletonScale(*parent, sx, sy);
    float det = p0.det();
    float axis = std::sqrt(p0.a * p0.a + p0.c * p0.c);
    switch (data_->mode) {
    // The parent's matrix already holds the skeleton's scale, so it isn't applied again here.
    case TransformMode::Normal: return Mat2{parent->a, parent->b, parent->c, parent->d};
    case TransformMode::OnlyTranslation: return skeletonScale;
    case TransformMode::NoRotationOrReflection: {
        // Keep the parent's scale along its own axes, drop its turn and mirror.
        float kx = axis, ky = axis > 1e-6f ? std::fabs(det) / axis : 0;
        // A parent turned by 90 degrees with scales 2 and 3 has axis 2 and det 6, which gives kx 2
        // and ky 3 without the turn.
        return skeletonScale * Mat2{kx, 0, 0, ky};
    }
    case TransformMode::NoScale:
    case TransformMode::NoScaleOrReflection: {
        // Keep the parent's turn (and mirror, for NoScale), drop its scale.
        float angle = std::atan2(p0.c, p0.a);
        float cs = std::cos(angle), sn = std::sin(angle);
        float mirror = (data_->mode == TransformMode::NoScale && det < 0) ? -1.0f : 1.0f;
        return skeletonScale * Mat2{cs, -sn * mirror, sn, cs * mirror};
    }
    }
    return skeletonScale;
}

void Bone::updateWorldTransform(const Bone* parent, float sx, float sy, float x, float y) {
    Mat2 m = parentFrame(parent, sx, sy) * localMatrix(applied);
    if (!parent) {
        worldX = applied.x * sx + x;
        worldY = applied.y * sy + y;
    } else {
        // The position goes through the parent's full transform in every mode; the mode affects
        // only the axes.
        parent->localToWorld(applied.x, applied.y, worldX, worldY);
    }
    a = m.a;
    b = m.b;
    c = m.c;
    d = m.d;
    appliedValid = true;
}

void Bone::updateAppliedFromWorld(const Bone* parent, float sx, float sy, float x, float y) {
    float dx = worldX - (parent ? parent->worldX : x), dy = worldY - (parent ? parent->worldY : y);
    Mat2 toParent = parent ? Mat2{parent->a, parent->b, parent->c, parent->d}.inverse() : Mat2{sx, 0, 0, sy}.inverse();
    toParent.apply(dx, dy, applied.x, applied.y);
    // world = frame * local: split local into rotation, scales and a shear of the y axis.
    Mat2 l = parentFrame(parent, sx, sy).inverse() * Mat2{a, b, c, d};
    applied.shearX = 0;
    float scaleX = std::sqrt(l.a * l.a + l.c * l.c);
    if (scaleX > 1e-5f) {
        // The y axis is split into its part along the x axis and its part square to it. Without
        // shear, along is 0 and scaleY is the size of across.
        float along = (l.a * l.b + l.c * l.d) / scaleX, across = l.det() / scaleX;
        float scaleY = std::sqrt(along * along + across * across);
        // A mirrored bone is expressed as a negative scaleY, which keeps shearY between -90 and 90
        // degrees.
        if (across < 0) scaleY = -scaleY;
        applied.scaleX = scaleX;
        applied.scaleY = scaleY;
        applied.rotation = std::atan2(l.c, l.a) * kDegrees;
        applied.shearY = scaleY != 0 ? std::atan2(-along / scaleY, across / scaleY) * kDegrees : 0;
    } else {
        // The x axis has almost no length and so no usable direction; the rotation is taken from
        // the y axis, which stands 90 degrees ahead of it.
        applied.scaleX = 0;
        applied.scaleY = std::sqrt(l.b * l.b + l.d * l.d);
        applied.rotation = std::atan2(l.d, l.b) * kDegrees - 90;
        applied.shearY = 0;
    }
    appliedValid = true;
}

} // namespace eng::skel
