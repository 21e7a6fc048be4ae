// Timelines of constraints: an IK constraint's mix and softness (and, switching, its bend
// direction, compress and stretch), a transform constraint's four mixes, and a path
// constraint's position, spacing and mixes. They blend by weight like bone timelines.
#pragma once
#include "engine/skeleton/timeline.h"

#include <vector>

namespace eng::skel {

// Copies the constraints' animated values into a pose (what lies beneath a track).
void snapshotConstraints(const Skeleton& skeleton, Pose& pose);

// Values mix, softness; and per key the switches.
class IkConstraintTimeline final : public Timeline {
public:
    struct Switches {
        int bendDirection;
        bool compress, stretch;
    };
    explicit IkConstraintTimeline(int constraint) : constraint_(constraint) {}
    void add(float time, float mix, float softness, Switches switches, const Curve& curve);

    void reset(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, const Blend& blend) const override;
    float duration() const override { return frames_.lastTime(); }

private:
    int constraint_;
    KeyFrames<2> frames_;
    std::vector<float> times_;
    std::vector<Switches> switches_;
};

// Values rotate, translate, scale and shear mix.
class TransformConstraintTimeline final : public Timeline {
public:
    explicit TransformConstraintTimeline(int constraint) : constraint_(constraint) {}
    KeyFrames<4>& frames() { return frames_; }

    void reset(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, const Blend& blend) const override;
    float duration() const override { return frames_.lastTime(); }

private:
    int constraint_;
    KeyFrames<4> frames_;
};

// A path constraint's position or spacing (one value), or its rotate and translate mixes.
class PathConstraintTimeline final : public Timeline {
public:
    enum class Property { Position, Spacing, Mix };
    PathConstraintTimeline(Property property, int constraint) : property_(property), constraint_(constraint) {}
    KeyFrames<2>& frames() { return frames_; }

    void reset(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, const Blend& blend) const override;
    float duration() const override { return frames_.lastTime(); }

private:
    Property property_;
    int constraint_;
    KeyFrames<2> frames_;
};

} // namespace eng::skel
