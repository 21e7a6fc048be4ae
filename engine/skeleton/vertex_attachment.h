// Attachments made of vertices (meshes, bounding boxes, paths, clipping polygons). A vertex
// list is either plain, x,y per vertex in the slot bone's space, or weighted: each vertex is
// the weighted sum of positions given in the spaces of several bones. A slot's deform (from
// deform timelines) offsets the vertices in their own layout: one x,y per plain vertex, one
// x,y per bone entry of a weighted one.
#pragma once
#include "engine/skeleton/attachment.h"

#include <vector>

namespace eng::skel {

class Bone;
class Slot;

// The vertex list shared by the vertex attachments.
class VertexAttachment : public Attachment {
public:
    static bool accepts(AttachmentKind k) { return k != AttachmentKind::Region && k != AttachmentKind::Point; }

    // Weighted: for each vertex its bone count, then that many bone indices; empty when plain.
    std::vector<int> bones;
    // Plain: x,y per vertex. Weighted: x,y,weight per bone entry.
    std::vector<float> vertices;
    int worldVerticesLength = 0;   // two floats per vertex

    bool weighted() const { return !bones.empty(); }
    int vertexCount() const { return worldVerticesLength / 2; }
    // How many floats a deform of this attachment has.
    int deformLength() const;
    // Whose deform keys move this attachment: itself, or for a linked mesh its parent.
    const VertexAttachment* deformSource() const { return deformSource_ ? deformSource_ : this; }
    void setDeformSource(const VertexAttachment* source) { deformSource_ = source; }

    // World x,y of the vertices whose floats run from start to start + count (both even),
    // written to out with stride floats from one vertex to the next. Uses the slot's deform
    // when it has the right length. bones are the skeleton's.
    void computeWorldVertices(const Slot& slot, const std::vector<Bone>& skeletonBones, int start, int count,
                              float* out, int stride = 2) const;
    void computeWorldVertices(const Slot& slot, const std::vector<Bone>& skeletonBones, float* out) const {
        computeWorldVertices(slot, skeletonBones, 0, worldVerticesLength, out);
    }

protected:
    explicit VertexAttachment(AttachmentKind kind) : Attachment(kind) {}

private:
    const VertexAttachment* deformSource_ = nullptr;
};

} // namespace eng::skel
