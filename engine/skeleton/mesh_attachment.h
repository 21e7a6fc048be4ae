// A mesh: a picture cut into triangles whose vertices move (plain or weighted), with uvs
// over the picture. A linked mesh takes its parent's vertices and triangles with a picture
// of its own, and, when it says so, its parent's deform keys.
#pragma once
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/vertex_attachment.h"

#include <string>
#include <vector>

namespace eng::skel {

// A mesh attachment, or a linked mesh once its parent is known.
class MeshAttachment : public VertexAttachment {
public:
    static bool accepts(AttachmentKind k) { return k == AttachmentKind::Mesh || k == AttachmentKind::LinkedMesh; }

    explicit MeshAttachment(AttachmentKind kind = AttachmentKind::Mesh) : VertexAttachment(kind) {}

    std::string path;                 // the region's name in the atlas
    std::vector<float> regionUvs;     // u,v per vertex over the picture, 0..1, v down
    std::vector<int> triangles;       // three vertex indices each
    int hullLength = 0;               // floats of the hull's vertices (they come first)
    std::vector<int> edges;           // vertex index pairs, as the tool exported them
    float width = 0, height = 0;      // of the picture, as the tool exported them
    const MeshAttachment* parent = nullptr;   // for a linked mesh, once resolved

    // Binds the region and computes the page uvs (rotated and trimmed regions included).
    void setRegion(const AtlasRegion* region);
    const AtlasRegion* region() const { return region_; }
    const std::vector<float>& uvs() const { return uvs_; }

    // Takes the parent's vertices, triangles and picture uvs; deform: whether the parent's
    // deform keys move this mesh too.
    void linkTo(const MeshAttachment& parentMesh, bool deform);

private:
    const AtlasRegion* region_ = nullptr;
    std::vector<float> uvs_;
};

} // namespace eng::skel
