// Deform keys of one vertex attachment in one slot: offsets of its vertices (see
// vertex_attachment.h), blended by weight into the slot's deform. Applies only while the slot
// shows that attachment, or a linked mesh that takes its deform.
#pragma once
#include "engine/skeleton/timeline.h"
#include "engine/skeleton/vertex_attachment.h"

#include <vector>

namespace eng::skel {

// A deform ("ffd" in older files) timeline.
class DeformTimeline final : public Timeline {
public:
    DeformTimeline(int slot, const VertexAttachment& attachment) : slot_(slot), attachment_(&attachment) {}
    // offsets: the attachment's whole deform (deformLength floats).
    void add(float time, std::vector<float> offsets, const Curve& curve);

    void reset(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, const Blend& blend) const override;
    float duration() const override { return times_.empty() ? 0 : times_.back(); }

private:
    int slot_;
    const VertexAttachment* attachment_;
    std::vector<float> times_;
    std::vector<std::vector<float>> offsets_;
    std::vector<Curve> curves_;
};

} // namespace eng::skel
