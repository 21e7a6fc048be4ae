// A picture drawn on a bone: a rectangle placed in the bone's space (x, y, rotation, scale,
// size) and mapped to an atlas region, trimmed or rotated regions included. Corner order
// everywhere: bottom-left, top-left, top-right, bottom-right (y up).
#pragma once
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/attachment.h"

#include <array>
#include <string>

namespace eng::skel {

class Bone;

// A region attachment of a skin.
class RegionAttachment : public Attachment {
public:
    static bool accepts(AttachmentKind k) { return k == AttachmentKind::Region; }
    RegionAttachment() : Attachment(AttachmentKind::Region) {}

    std::string path;   // the region's name in the atlas
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;

    // Binds the region and computes the corner offsets and uvs; call after changing a field.
    void setRegion(const AtlasRegion* region);
    const AtlasRegion* region() const { return region_; }

    // The four corners in world space as x,y pairs.
    void worldVertices(const Bone& bone, std::array<float, 8>& out) const;
    const std::array<float, 8>& uvs() const { return uvs_; }

private:
    void updateOffsets();
    void updateUvs();

    const AtlasRegion* region_ = nullptr;
    std::array<float, 8> offsets_{};
    std::array<float, 8> uvs_{};
};

} // namespace eng::skel
