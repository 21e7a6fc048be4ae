#include "engine/skeleton/mesh_attachment.h"

namespace eng::skel {

void MeshAttachment::setRegion(const AtlasRegion* region) {
    region_ = region;
    uvs_.assign(regionUvs.size(), 0);
    if (!region) return;
    const AtlasRegion& r = *region;
    // The uvs span the whole (untrimmed) picture; the region holds only its packed part.
    float ow = static_cast<float>(r.originalWidth > 0 ? r.originalWidth : r.width);
    float oh = static_cast<float>(r.originalHeight > 0 ? r.originalHeight : r.height);
    float w = static_cast<float>(r.width > 0 ? r.width : 1), h = static_cast<float>(r.height > 0 ? r.height : 1);
    float top = oh - static_cast<float>(r.offsetY) - h;   // offsets count from the bottom
    for (std::size_t i = 0; i + 1 < regionUvs.size(); i += 2) {
        float s = (regionUvs[i] * ow - static_cast<float>(r.offsetX)) / w;
        float t = (regionUvs[i + 1] * oh - top) / h;
        if (r.degrees == 90) {
            // Turned counter-clockwise on the page: the picture's left edge runs along the
            // packed area's bottom, its top edge along the packed area's left.
            uvs_[i] = r.u + t * (r.u2 - r.u);
            uvs_[i + 1] = r.v2 - s * (r.v2 - r.v);
        } else {
            uvs_[i] = r.u + s * (r.u2 - r.u);
            uvs_[i + 1] = r.v + t * (r.v2 - r.v);
        }
    }
}

void MeshAttachment::linkTo(const MeshAttachment& parentMesh, bool deform) {
    parent = &parentMesh;
    bones = parentMesh.bones;
    vertices = parentMesh.vertices;
    worldVerticesLength = parentMesh.worldVerticesLength;
    regionUvs = parentMesh.regionUvs;
    triangles = parentMesh.triangles;
    hullLength = parentMesh.hullLength;
    edges = parentMesh.edges;
    setDeformSource(deform ? parentMesh.deformSource() : nullptr);
    setRegion(region_);
}

} // namespace eng::skel
