/*
 * Turns vertices into world positions, adding the slot's deform first when its length fits. Plain
 * vertices pass through the slot's bone alone; weighted ones pass through each of their bones and
 * the results are summed by weight.
 */
#include "engine/skeleton/vertex_attachment.h"

#include "engine/skeleton/bone.h"
#include "engine/skeleton/slot.h"

namespace eng::skel {

int VertexAttachment::deformLength() const {
    int n = static_cast<int>(vertices.size());
    // Three floats per bone entry become two, as weights are not deformed: 12 floats are 4 entries
    // and need 8.
    return weighted() ? n / 3 * 2 : n;
}

void VertexAttachment::computeWorldVertices(const Slot& slot, const std::vector<Bone>& skeletonBones, int start,
                                            int count, float* out, int stride) const {
    const std::vector<float>& deform = slot.deform;
    // A deform of another length would be read out of step, so it is ignored.
    const bool deformed = !deform.empty() && static_cast<int>(deform.size()) == deformLength();
    const int end = start + count;
    if (!weighted()) {
        const Bone& bone = skeletonBones[static_cast<std::size_t>(slot.data().bone)];
        for (int i = start; i < end; i += 2, out += stride) {
            auto k = static_cast<std::size_t>(i);
            float x = vertices[k], y = vertices[k + 1];
            if (deformed) x += deform[k], y += deform[k + 1];
            bone.localToWorld(x, y, out[0], out[1]);
        }
        return;
    }
    // Walk the vertices before start to find where its bone entries begin.
    std::size_t b = 0, entry = 0;
    // With bones {2, 0, 1, 1, 3} and start 2, one vertex is skipped: b becomes 3 and entry 2.
    for (int v = 0; v < start; v += 2) {
        auto n = static_cast<std::size_t>(bones[b]);
        b += n + 1;
        entry += n;
    }
    // entry runs on across vertices, indexing vertices by threes and deform by twos.
    for (int v = start; v < end; v += 2, out += stride) {
        auto n = static_cast<std::size_t>(bones[b++]);
        float wx = 0, wy = 0;
        for (std::size_t k = 0; k < n; ++k, ++entry) {
            const Bone& bone = skeletonBones[static_cast<std::size_t>(bones[b++])];
            float x = vertices[entry * 3], y = vertices[entry * 3 + 1], w = vertices[entry * 3 + 2];
            if (deformed) x += deform[entry * 2], y += deform[entry * 2 + 1];
            float px, py;
            bone.localToWorld(x, y, px, py);
            wx += px * w;
            wy += py * w;
        }
        out[0] = wx;
        out[1] = wy;
    }
}

} // namespace eng::skel
