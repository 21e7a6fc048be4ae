// Timelines: keyed changes of one property over an animation's time. Bone timelines (rotate,
// translate, scale, shear) and slot colour timelines blend by weight against the pose the
// track started from; attachment and draw-order timelines switch and apply only for the
// entry that is mixing in. Events are not timelines here: Animation keeps them.
#pragma once
#include "engine/skeleton/bone.h"
#include "engine/skeleton/color.h"
#include "engine/skeleton/curve.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace eng::skel {

class Skeleton;

// The slot colours of a pose.
struct SlotColors {
    Color color;
    Color dark;
};

// A skeleton's blendable pose at one moment (what lies beneath a track while it applies).
struct Pose {
    std::vector<BoneLocal> bones;
    std::vector<SlotColors> slots;
    std::vector<std::vector<float>> deforms;   // each slot's deform
    // Constraints' animated values: IK mix and softness, transform mixes, path values.
    std::vector<std::array<float, 4>> ik, transform, path;
};

// How an entry's timelines land on the skeleton.
struct Blend {
    const Pose& under;
    float weight;     // 0 to 1
    bool discrete;    // whether switching timelines (attachment, draw order) apply
};

// Keyed change of one property.
class Timeline {
public:
    virtual ~Timeline() = default;
    // Puts the property back to the setup pose before a frame's tracks are applied.
    virtual void reset(Skeleton& skeleton) const = 0;
    virtual void apply(Skeleton& skeleton, float time, const Blend& blend) const = 0;
    virtual float duration() const = 0;
};

// Keyframe times with N values each and the curve towards the next key.
template <int N>
class KeyFrames {
public:
    void add(float time, const std::array<float, N>& values, const Curve& curve) {
        times_.push_back(time);
        values_.push_back(values);
        curves_.push_back(curve);
    }
    bool empty() const { return times_.empty(); }
    float lastTime() const { return times_.empty() ? 0 : times_.back(); }
    // The values at time; false before the first key. angular: wrap each step to +-180.
    bool sample(float time, std::array<float, N>& out, bool angular = false) const;

private:
    std::vector<float> times_;
    std::vector<std::array<float, N>> values_;
    std::vector<Curve> curves_;
};

enum class BoneProperty { Rotate, Translate, Scale, Shear };

// Rotate (one value, degrees added to setup), translate (added), scale (multiplied) or
// shear (added) of one bone.
class BoneTimeline final : public Timeline {
public:
    BoneTimeline(BoneProperty property, int bone) : property_(property), bone_(bone) {}
    KeyFrames<2>& frames() { return frames_; }

    void reset(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, const Blend& blend) const override;
    float duration() const override { return frames_.lastTime(); }

private:
    BoneProperty property_;
    int bone_;
    KeyFrames<2> frames_;
};

// Slot colour, and with twoColor the dark colour too (values r,g,b,a,dr,dg,db).
class ColorTimeline final : public Timeline {
public:
    ColorTimeline(int slot, bool twoColor) : slot_(slot), twoColor_(twoColor) {}
    KeyFrames<7>& frames() { return frames_; }

    void reset(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, const Blend& blend) const override;
    float duration() const override { return frames_.lastTime(); }

private:
    int slot_;
    bool twoColor_;
    KeyFrames<7> frames_;
};

// Switches a slot's attachment by name; no name clears it.
class AttachmentTimeline final : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : slot_(slot) {}
    void add(float time, std::optional<std::string> name);

    void reset(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, const Blend& blend) const override;
    float duration() const override { return times_.empty() ? 0 : times_.back(); }

private:
    int slot_;
    std::vector<float> times_;
    std::vector<std::optional<std::string>> names_;
};

// Replaces the draw order; a key without an order restores the setup order.
class DrawOrderTimeline final : public Timeline {
public:
    void add(float time, std::optional<std::vector<int>> order);

    void reset(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, const Blend& blend) const override;
    float duration() const override { return times_.empty() ? 0 : times_.back(); }

private:
    std::vector<float> times_;
    std::vector<std::optional<std::vector<int>>> orders_;
};

} // namespace eng::skel
