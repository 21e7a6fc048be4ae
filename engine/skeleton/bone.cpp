#include "engine/skeleton/bone.h"

#include <cmath>
#include <numbers>

namespace eng::skel {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;

struct Matrix {
    float a, b, c, d;
};

Matrix operator*(const Matrix& p, const Matrix& l) {
    return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c, p.c * l.b + p.d * l.d};
}

// The bone's own rotation, shear and scale.
Matrix localMatrix(const BoneLocal& l) {
    float rx = (l.rotation + l.shearX) * kRadians;
    float ry = (l.rotation + 90 + l.shearY) * kRadians;
    return {std::cos(rx) * l.scaleX, std::cos(ry) * l.scaleY, std::sin(rx) * l.scaleX, std::sin(ry) * l.scaleY};
}

// The parent's transform with the skeleton's scale taken out again.
Matrix withoutSkeletonScale(const Bone& p, float sx, float sy) {
    float ix = sx != 0 ? 1 / sx : 1, iy = sy != 0 ? 1 / sy : 1;
    return {p.a * ix, p.b * ix, p.c * iy, p.d * iy};
}

Matrix inherited(const BoneData& data, const BoneLocal& l, const Bone& parent, float sx, float sy) {
    Matrix skeletonScale{sx, 0, 0, sy};
    Matrix p0 = withoutSkeletonScale(parent, sx, sy);
    float det = p0.a * p0.d - p0.b * p0.c;
    float axis = std::sqrt(p0.a * p0.a + p0.c * p0.c);
    switch (data.mode) {
    case TransformMode::Normal:
        return Matrix{parent.a, parent.b, parent.c, parent.d} * localMatrix(l);
    case TransformMode::OnlyTranslation:
        return skeletonScale * localMatrix(l);
    case TransformMode::NoRotationOrReflection: {
        // Keep the parent's scale along its own axes, drop its turn and mirror.
        float kx = axis, ky = axis > 1e-6f ? std::fabs(det) / axis : 0;
        return skeletonScale * Matrix{kx, 0, 0, ky} * localMatrix(l);
    }
    case TransformMode::NoScale:
    case TransformMode::NoScaleOrReflection: {
        // Keep the parent's turn (and mirror, for NoScale), drop its scale.
        float angle = std::atan2(p0.c, p0.a);
        float cs = std::cos(angle), sn = std::sin(angle);
        float mirror = (data.mode == TransformMode::NoScale && det < 0) ? -1.0f : 1.0f;
        return skeletonScale * Matrix{cs, -sn * mirror, sn, cs * mirror} * localMatrix(l);
    }
    }
    return localMatrix(l);
}

} // namespace

void Bone::updateWorldTransform(const Bone* parent, float sx, float sy, float x, float y) {
    Matrix m;
    if (!parent) {
        m = Matrix{sx, 0, 0, sy} * localMatrix(local);
        worldX = local.x * sx + x;
        worldY = local.y * sy + y;
    } else {
        m = inherited(*data_, local, *parent, sx, sy);
        parent->localToWorld(local.x, local.y, worldX, worldY);
    }
    a = m.a;
    b = m.b;
    c = m.c;
    d = m.d;
}

} // namespace eng::skel
