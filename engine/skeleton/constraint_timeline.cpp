/*
 * Blends keyed constraint values into a skeleton and records the values they blend from.
 * snapshotConstraints writes the current values into a Pose, and each apply samples its keys and
 * adds weight times the distance from that pose to the keyed value. Adding to the live value, not
 * overwriting it, lets several weighted entries sum over the same pose beneath. With 0.2 beneath,
 * a key of 1 and weight 0.5, apply adds 0.4. The component order written by the snapshot must
 * match the indices used in apply.
 */
#include "engine/skeleton/constraint_timeline.h"

#include "engine/skeleton/skeleton.h"

#include <algorithm>

namespace eng::skel {
namespace {

// How far a blended value moves from the pose beneath towards the keyed one.
float towards(float under, float target, float weight) { return (target - under) * weight; }

} // namespace

void snapshotConstraints(const Skeleton& skeleton, Pose& pose) {
    const auto& c = skeleton.constraints();
    pose.ik.resize(c.ik().size());
    // Mix and softness fill the first two places and the rest are padding. The switches are not
    // recorded, since apply sets them outright and does not blend them.
    for (std::size_t i = 0; i < c.ik().size(); ++i) pose.ik[i] = {c.ik()[i].mix, c.ik()[i].softness, 0, 0};
    pose.transform.resize(c.transform().size());
    for (std::size_t i = 0; i < c.transform().size(); ++i) {
        const TransformMixes& m = c.transform()[i].mixes;
        pose.transform[i] = {m.rotate, m.translate, m.scale, m.shear};
    }
    pose.path.resize(c.path().size());
    for (std::size_t i = 0; i < c.path().size(); ++i) {
        const PathValues& v = c.path()[i].values;
        pose.path[i] = {v.position, v.spacing, v.rotateMix, v.translateMix};
    }
}

// Keys must be added in rising time, because apply searches times_ by bisection. times_ and
// switches_ grow together, so one index serves both.
void IkConstraintTimeline::add(float time, float mix, float softness, Switches switches, const Curve& curve) {
    frames_.add(time, {mix, softness}, curve);
    times_.push_back(time);
    switches_.push_back(switches);
}

void IkConstraintTimeline::reset(Skeleton& skeleton) const {
    skeleton.constraints().ik()[static_cast<std::size_t>(constraint_)].setToSetupPose();
}

void IkConstraintTimeline::apply(Skeleton& skeleton, float time, const Blend& blend) const {
    std::array<float, 2> v{};
    if (!frames_.sample(time, v)) return;
    IkConstraint& c = skeleton.constraints().ik()[static_cast<std::size_t>(constraint_)];
    const auto& u = blend.under.ik[static_cast<std::size_t>(constraint_)];
    c.mix += towards(u[0], v[0], blend.weight);
    c.softness += towards(u[1], v[1], blend.weight);
    // The switches follow the entry mixing in, like attachments.
    if (!blend.discrete) return;
    // Finds the last key at or before time. With keys at 0, 1 and 2, time 1.5 gives the key at 1,
    // and so does exactly 1. The subtraction needs a key at or before time, so the sample check
    // must stay ahead of it.
    auto it = std::upper_bound(times_.begin(), times_.end(), time);
    const Switches& s = switches_[static_cast<std::size_t>(it - times_.begin()) - 1];
    c.bendDirection = s.bendDirection;
    c.compress = s.compress;
    c.stretch = s.stretch;
}

void TransformConstraintTimeline::reset(Skeleton& skeleton) const {
    skeleton.constraints().transform()[static_cast<std::size_t>(constraint_)].setToSetupPose();
}

void TransformConstraintTimeline::apply(Skeleton& skeleton, float time, const Blend& blend) const {
    std::array<float, 4> v{};
    if (!frames_.sample(time, v)) return;
    TransformMixes& m = skeleton.constraints().transform()[static_cast<std::size_t>(constraint_)].mixes;
    const auto& u = blend.under.transform[static_cast<std::size_t>(constraint_)];
    m.rotate += towards(u[0], v[0], blend.weight);
    m.translate += towards(u[1], v[1], blend.weight);
    m.scale += towards(u[2], v[2], blend.weight);
    m.shear += towards(u[3], v[3], blend.weight);
}

void PathConstraintTimeline::reset(Skeleton& skeleton) const {
    PathConstraint& c = skeleton.constraints().path()[static_cast<std::size_t>(constraint_)];
    const PathValues& setup = c.data().values;
    // Restores only the property this timeline keys, as other timelines may drive the rest of the
    // same constraint.
    switch (property_) {
    case Property::Position: c.values.position = setup.position; break;
    case Property::Spacing: c.values.spacing = setup.spacing; break;
    case Property::Mix:
        c.values.rotateMix = setup.rotateMix;
        c.values.translateMix = setup.translateMix;
        break;
    }
}

void PathConstraintTimeline::apply(Skeleton& skeleton, float time, const Blend& blend) const {
    std::array<float, 2> v{};
    if (!frames_.sample(time, v)) return;
    PathValues& p = skeleton.constraints().path()[static_cast<std::size_t>(constraint_)].values;
    const auto& u = blend.under.path[static_cast<std::size_t>(constraint_)];
    float w = blend.weight;
    switch (property_) {
    case Property::Position: p.position += towards(u[0], v[0], w); break;
    // The sampled spacing is in v[0], but the pose keeps spacing second, after position; the mixes
    // likewise come from places 2 and 3.
    case Property::Spacing: p.spacing += towards(u[1], v[0], w); break;
    case Property::Mix:
        p.rotateMix += towards(u[2], v[0], w);
        p.translateMix += towards(u[3], v[1], w);
        break;
    }
}

} // namespace eng::skel
