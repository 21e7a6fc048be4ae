#include "engine/skeleton/ik_constraint.h"

#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::skel {
namespace {

constexpr float kTiny = 1e-4f;
constexpr float kPiF = std::numbers::pi_v<float>;

// Where a bone's origin lands in the world (its rotation does not move it).
void originOf(const Skeleton& sk, const Bone& bone, const Bone* parent, float& x, float& y) {
    if (parent) parent->localToWorld(bone.applied.x, bone.applied.y, x, y);
    else x = bone.applied.x * sk.scaleX + sk.x, y = bone.applied.y * sk.scaleY + sk.y;
}

// The target as seen from the bone's origin, in the frame the bone's own matrix turns in.
void targetInFrame(const Skeleton& sk, const Bone& bone, const Bone* parent, float tx, float ty, float& dx,
                   float& dy) {
    float ox = 0, oy = 0;
    originOf(sk, bone, parent, ox, oy);
    bone.parentFrame(parent, sk.scaleX, sk.scaleY).inverse().apply(tx - ox, ty - oy, dx, dy);
}

// The bone's own matrix without its rotation: scale and shear only.
Mat2 shape(const BoneLocal& l) {
    float rx = l.shearX * kRadians, ry = (90 + l.shearY) * kRadians;
    return {std::cos(rx) * l.scaleX, std::cos(ry) * l.scaleY, std::sin(rx) * l.scaleX, std::sin(ry) * l.scaleY};
}

float cross(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

void oneBone(Skeleton& sk, Bone& bone, float tx, float ty, const IkConstraint& ik) {
    const Bone* parent = sk.parentOf(bone);
    float dx = 0, dy = 0;
    targetInFrame(sk, bone, parent, tx, ty, dx, dy);
    BoneLocal& l = bone.applied;
    float distance = std::sqrt(dx * dx + dy * dy);
    if (distance > kTiny) {
        // The bone's x axis points at rotation + shearX, the other way round when mirrored.
        float wanted = angleOf(dx, dy) - l.shearX - (l.scaleX < 0 ? 180.0f : 0.0f);
        l.rotation += wrapDegrees(wanted - l.rotation) * ik.mix;
    }
    float length = std::fabs(bone.data().length * l.scaleX);
    const IkConstraintData& d = ik.data();
    if (length > kTiny && ((ik.compress && distance < length) || (ik.stretch && distance > length))) {
        float s = (distance / length - 1) * ik.mix + 1;
        l.scaleX *= s;
        if (d.uniform) l.scaleY *= s;
    }
    sk.updateBoneWorld(bone);
}

// The lower limb's angle psi (child rotation plus its shear) that puts the tip at distance
// `reach` from the parent's origin: tip(psi) = joint + lower * K (cos psi, sin psi). With a
// uniformly scaled, unsheared K the tips lie on a circle and the answer is exact; otherwise the
// curve is an ellipse, searched numerically. bend picks the side: the sign of the turn from
// the upper limb to the lower one.
struct Limb {
    Mat2 k;
    float jx, jy, lower;
};

void tipAt(const Limb& limb, float psi, float& x, float& y) {
    float ex = 0, ey = 0;
    limb.k.apply(std::cos(psi) * limb.lower, std::sin(psi) * limb.lower, ex, ey);
    x = limb.jx + ex;
    y = limb.jy + ey;
}

bool isCircle(const Mat2& k) {
    float x2 = k.a * k.a + k.c * k.c, y2 = k.b * k.b + k.d * k.d, dot = k.a * k.b + k.c * k.d;
    return std::fabs(x2 - y2) <= kTiny * std::max(x2, y2) && std::fabs(dot) <= kTiny * std::max(x2, y2);
}

float solveCircle(const Limb& limb, float reach, int bend) {
    float upper = std::sqrt(limb.jx * limb.jx + limb.jy * limb.jy);
    float radius = std::sqrt(limb.k.a * limb.k.a + limb.k.c * limb.k.c) * std::fabs(limb.lower);
    // The angle at the parent's origin between the joint and the tip (law of cosines).
    float cosine = (upper * upper + reach * reach - radius * radius) / (2 * upper * reach);
    float alpha = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * static_cast<float>(bend);
    float tipAngle = std::atan2(limb.jy, limb.jx) + alpha;
    float px = std::cos(tipAngle) * reach - limb.jx, py = std::sin(tipAngle) * reach - limb.jy;
    float ux = 0, uy = 0;
    limb.k.inverse().apply(px, py, ux, uy);
    return std::atan2(uy * limb.lower, ux * limb.lower);   // divided by lower, keeping its sign
}

float solveEllipse(const Limb& limb, float reach, int bend) {
    auto miss = [&](float psi) {
        float x = 0, y = 0;
        tipAt(limb, psi, x, y);
        return x * x + y * y - reach * reach;
    };
    auto side = [&](float psi) {
        float x = 0, y = 0;
        tipAt(limb, psi, x, y);
        return cross(limb.jx, limb.jy, x - limb.jx, y - limb.jy) * static_cast<float>(bend);
    };
    constexpr int kSteps = 72;
    float best = 0, bestMiss = INFINITY;
    bool found = false;
    float prev = -kPiF, prevMiss = miss(prev);
    for (int i = 1; i <= kSteps && !found; ++i) {
        float psi = -kPiF + 2 * kPiF * static_cast<float>(i) / kSteps, m = miss(psi);
        if (std::fabs(m) < bestMiss && side(psi) >= 0) best = psi, bestMiss = std::fabs(m);
        if ((prevMiss <= 0) != (m <= 0)) {
            float lo = prev, hi = psi;
            for (int k = 0; k < 40; ++k) {
                float mid = (lo + hi) / 2;
                if ((miss(mid) <= 0) == (prevMiss <= 0)) lo = mid;
                else hi = mid;
            }
            float root = (lo + hi) / 2;
            if (side(root) >= 0) best = root, found = true;
        }
        prev = psi;
        prevMiss = m;
    }
    return best;
}

void twoBones(Skeleton& sk, Bone& parent, Bone& child, float tx, float ty, const IkConstraint& ik) {
    const Bone* grand = sk.parentOf(parent);
    float dx = 0, dy = 0;
    targetInFrame(sk, parent, grand, tx, ty, dx, dy);
    float reach = std::sqrt(dx * dx + dy * dy);
    BoneLocal& p = parent.applied;
    BoneLocal& c = child.applied;
    Limb limb{shape(p), 0, 0, child.data().length * c.scaleX};
    bool circle = isCircle(limb.k);
    // A joint off the parent's axis cannot be kept straight under uneven or stretched scale.
    if (!circle || ik.stretch) c.y = 0;
    limb.k.apply(c.x, c.y, limb.jx, limb.jy);
    float upper = std::sqrt(limb.jx * limb.jx + limb.jy * limb.jy);
    if (upper < kTiny || reach < kTiny) {
        sk.updateBoneWorld(parent);
        sk.updateBoneWorld(child);
        return;
    }
    float scale = std::sqrt(limb.k.a * limb.k.a + limb.k.c * limb.k.c);
    float full = upper + scale * std::fabs(limb.lower);
    float stretchBy = 1;
    if (ik.softness > 0 && circle) {
        // Slow down over the last stretch before full reach; straight only past it by softness.
        float soft = ik.softness * scale, over = reach - (full - soft);
        if (over > 0) {
            float left = 1 - std::min(1.0f, over / (2 * soft));
            reach = full - soft * left * left;
        }
    } else if (ik.stretch && circle && reach > full && full > kTiny) {
        stretchBy = (reach / full - 1) * ik.mix + 1;
        reach = full;
    }
    float psi = std::fabs(limb.lower) < kTiny ? (c.rotation + c.shearX) * kRadians
                : circle                      ? solveCircle(limb, reach, ik.bendDirection)
                                              : solveEllipse(limb, reach, ik.bendDirection);
    float tipX = 0, tipY = 0;
    tipAt(limb, psi, tipX, tipY);
    float parentRotation = angleOf(dx, dy) - angleOf(tipX, tipY);
    p.rotation += wrapDegrees(parentRotation - p.rotation) * ik.mix;
    c.rotation += wrapDegrees(psi * kDegrees - c.shearX - c.rotation) * ik.mix;
    if (stretchBy != 1) {
        p.scaleX *= stretchBy;
        if (ik.data().uniform) p.scaleY *= stretchBy;
    }
    sk.updateBoneWorld(parent);
    sk.updateBoneWorld(child);
}

} // namespace

void IkConstraint::setToSetupPose() {
    mix = data_->mix;
    softness = data_->softness;
    bendDirection = data_->bendDirection;
    compress = data_->compress;
    stretch = data_->stretch;
}

void IkConstraint::apply(Skeleton& sk) const {
    if (data_->bones.empty()) return;
    const Bone& target = sk.bones()[static_cast<std::size_t>(data_->target)];
    auto& bones = sk.bones();
    Bone& first = bones[static_cast<std::size_t>(data_->bones[0])];
    // Before either moves: the child's applied pose is read against the parent as posed.
    for (int b : data_->bones) sk.refreshApplied(bones[static_cast<std::size_t>(b)]);
    if (mix <= 0) {
        // The bones wait for this step to be posed, even when it changes nothing.
        for (int b : data_->bones) sk.updateBoneWorld(bones[static_cast<std::size_t>(b)]);
        return;
    }
    if (data_->bones.size() == 1) {
        oneBone(sk, first, target.worldX, target.worldY, *this);
        return;
    }
    Bone& child = bones[static_cast<std::size_t>(data_->bones[1])];
    twoBones(sk, first, child, target.worldX, target.worldY, *this);
}

} // namespace eng::skel
