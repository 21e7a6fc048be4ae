/*
 * Blends keyed vertex offsets into a slot's deform while the slot shows the right attachment.
 * apply picks the two keys around the time, eases between them and adds the weighted distance from
 * the pose beneath. The three key arrays run in parallel and must be in rising time.
 */
#include "engine/skeleton/deform_timeline.h"

#include "engine/skeleton/skeleton.h"

#include <algorithm>

namespace eng::skel {

// `offsets` needs deformLength entries, since apply reads that many from each key.
void DeformTimeline::add(float time, std::vector<float> offsets, const Curve& curve) {
    times_.push_back(time);
    offsets_.push_back(std::move(offsets));
    curves_.push_back(curve);
}

void DeformTimeline::reset(Skeleton& skeleton) const { skeleton.slots()[static_cast<std::size_t>(slot_)].deform.clear(); }

void DeformTimeline::apply(Skeleton& skeleton, float time, const Blend& blend) const {
    if (times_.empty() || time < times_.front()) return;
    Slot& slot = skeleton.slots()[static_cast<std::size_t>(slot_)];
    auto shown = attachmentAs<VertexAttachment>(slot.attachment());
    if (!shown || shown->deformSource() != attachment_) return;
    const auto n = static_cast<std::size_t>(attachment_->deformLength());
    // Which keys, and how far between them.
    std::size_t i = times_.size() - 1;
    float f = 0;
    if (time < times_.back()) {
        i = static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
        float span = times_[i + 1] - times_[i];
        f = curves_[i].apply(span > 0 ? (time - times_[i]) / span : 1);
    }
    const std::vector<float>& from = offsets_[i];
    // Only the branch above can make f positive, and there key i + 1 exists, so this never reads
    // past the last key.
    const std::vector<float>& to = f > 0 ? offsets_[i + 1] : from;
    const std::vector<float>* under = nullptr;
    if (static_cast<std::size_t>(slot_) < blend.under.deforms.size()) under = &blend.under.deforms[static_cast<std::size_t>(slot_)];
    if (under && under->size() != n) under = nullptr;   // the setup pose beneath: no offsets
    if (slot.deform.size() != n) slot.deform.assign(n, 0);
    const float w = blend.weight;
    for (std::size_t k = 0; k < n; ++k) {
        float target = from[k] + (to[k] - from[k]) * f;
        float u = under ? (*under)[k] : 0;
        slot.deform[k] += (target - u) * w;
    }
}

} // namespace eng::skel
