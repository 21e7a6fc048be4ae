/*
 * Samples keyed values at a time and mixes them into a skeleton's bones, slots and draw order.
 * Bone and colour timelines interpolate between keys and add their weighted change, measured from
 * the pose beneath, to the current value. Attachment and draw-order timelines cannot be mixed, so
 * they switch to the latest key, and only when the blend is marked discrete. Before its first key
 * a timeline's apply changes nothing; the reset methods put back the setup values. Key times must
 * be in ascending order, since keys are found by binary search.
 */
#include "engine/skeleton/timeline.h"

#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {
namespace {

// Index of the last key at or before time (time is at or after the first key).
std::size_t keyBefore(const std::vector<float>& times, float time) {
    // upper_bound finds the first key later than time, so the one before it applies. With keys at
    // 0, 1 and 2, time 1 gives index 1; a time before the first key would wrap below zero.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<std::size_t>(it - times.begin()) - 1;
}

// Moves value from the pose beneath towards target by weight; a full weight lands exactly.
float blendTo(float under, float target, float weight) { return under + (target - under) * weight; }

float blendAngle(float under, float target, float weight) {
    // A full weight keeps the target unwrapped, while a partial one turns the short way: from 0
    // towards 270, weight 0.5 gives -45, and weight 1 gives 270.
    if (weight >= 1) return target;
    return under + wrapDegrees(target - under) * weight;
}

} // namespace

template <int N>
bool KeyFrames<N>::sample(float time, std::array<float, N>& out, bool angular) const {
    if (times_.empty() || time < times_.front()) return false;
    // From the last key on its value is held, which also guarantees that key i + 1 exists below.
    if (time >= times_.back()) {
        out = values_.back();
        return true;
    }
    std::size_t i = keyBefore(times_, time);
    float span = times_[i + 1] - times_[i];
    float f = curves_[i].apply(span > 0 ? (time - times_[i]) / span : 1);
    for (int k = 0; k < N; ++k) {
        float from = values_[i][k], to = values_[i + 1][k];
        // Angles take the short way round: 170 to -170 is a step of 20, so halfway is 180, not 0.
        float step = angular ? wrapDegrees(to - from) : to - from;
        out[k] = from + step * f;
    }
    return true;
}

// The template's body is visible only here, so each key width in use needs its own instantiation.
template class KeyFrames<2>;
template class KeyFrames<4>;
template class KeyFrames<7>;

void BoneTimeline::reset(Skeleton& skeleton) const {
    Bone& bone = skeleton.bones()[static_cast<std::size_t>(bone_)];
    const BoneLocal& s = bone.data().setup;
    BoneLocal& l = bone.local;
    switch (property_) {
    case BoneProperty::Rotate: l.rotation = s.rotation; break;
    case BoneProperty::Translate: l.x = s.x; l.y = s.y; break;
    case BoneProperty::Scale: l.scaleX = s.scaleX; l.scaleY = s.scaleY; break;
    case BoneProperty::Shear: l.shearX = s.shearX; l.shearY = s.shearY; break;
    }
}

void BoneTimeline::apply(Skeleton& skeleton, float time, const Blend& blend) const {
    std::array<float, 2> v{};
    if (!frames_.sample(time, v, property_ == BoneProperty::Rotate)) return;
    Bone& bone = skeleton.bones()[static_cast<std::size_t>(bone_)];
    const BoneLocal& s = bone.data().setup;
    const BoneLocal& u = blend.under.bones[static_cast<std::size_t>(bone_)];
    BoneLocal& l = bone.local;
    float w = blend.weight;
    switch (property_) {
    case BoneProperty::Rotate:
        // Keys are offsets from the setup pose, and only the difference from the pose beneath is
        // added, so several timelines on one bone can sum. With 10 beneath, setup 0, key 30 and
        // weight 0.5, the mix is 20 and 10 is added.
        l.rotation += blendAngle(u.rotation, s.rotation + v[0], w) - u.rotation;
        break;
    case BoneProperty::Translate:
        l.x += blendTo(u.x, s.x + v[0], w) - u.x;
        l.y += blendTo(u.y, s.y + v[1], w) - u.y;
        break;
    case BoneProperty::Scale:
        // Scale keys are factors of the setup scale: setup 2 with key 1.5 aims at 3, and key 1
        // means the setup scale.
        l.scaleX += blendTo(u.scaleX, s.scaleX * v[0], w) - u.scaleX;
        l.scaleY += blendTo(u.scaleY, s.scaleY * v[1], w) - u.scaleY;
        break;
    case BoneProperty::Shear:
        l.shearX += blendTo(u.shearX, s.shearX + v[0], w) - u.shearX;
        l.shearY += blendTo(u.shearY, s.shearY + v[1], w) - u.shearY;
        break;
    }
}

void ColorTimeline::reset(Skeleton& skeleton) const {
    Slot& slot = skeleton.slots()[static_cast<std::size_t>(slot_)];
    slot.color = slot.data().color;
    if (twoColor_) slot.dark = slot.data().dark;
}

void ColorTimeline::apply(Skeleton& skeleton, float time, const Blend& blend) const {
    std::array<float, 7> v{};
    if (!frames_.sample(time, v)) return;
    Slot& slot = skeleton.slots()[static_cast<std::size_t>(slot_)];
    const SlotColors& u = blend.under.slots[static_cast<std::size_t>(slot_)];
    float w = blend.weight;
    // Colour keys are absolute values, not offsets from the setup colour; the mixing is otherwise
    // that of the bone timelines.
    slot.color.r += blendTo(u.color.r, v[0], w) - u.color.r;
    slot.color.g += blendTo(u.color.g, v[1], w) - u.color.g;
    slot.color.b += blendTo(u.color.b, v[2], w) - u.color.b;
    slot.color.a += blendTo(u.color.a, v[3], w) - u.color.a;
    // Values 4 to 6 hold the dark colour and count only for two-colour timelines; dark alpha is
    // left alone.
    if (!twoColor_) return;
    slot.dark.r += blendTo(u.dark.r, v[4], w) - u.dark.r;
    slot.dark.g += blendTo(u.dark.g, v[5], w) - u.dark.g;
    slot.dark.b += blendTo(u.dark.b, v[6], w) - u.dark.b;
}

void AttachmentTimeline::add(float time, std::optional<std::string> name) {
    times_.push_back(time);
    names_.push_back(std::move(name));
}

void AttachmentTimeline::reset(Skeleton& skeleton) const {
    const SlotData& data = skeleton.slots()[static_cast<std::size_t>(slot_)].data();
    skeleton.setSlotAttachment(slot_, data.attachmentName);
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, const Blend& blend) const {
    if (!blend.discrete || times_.empty() || time < times_.front()) return;
    const auto& name = names_[keyBefore(times_, time)];
    // A key without a name clears the slot by passing an empty name.
    skeleton.setSlotAttachment(slot_, name ? *name : std::string());
}

void DrawOrderTimeline::add(float time, std::optional<std::vector<int>> order) {
    times_.push_back(time);
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::reset(Skeleton& skeleton) const { skeleton.resetDrawOrder(); }

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, const Blend& blend) const {
    if (!blend.discrete || times_.empty() || time < times_.front()) return;
    const auto& order = orders_[keyBefore(times_, time)];
    // A key without an order stands for the setup draw order.
    if (order) skeleton.drawOrder() = *order;
    else skeleton.resetDrawOrder();
}

} // namespace eng::skel
