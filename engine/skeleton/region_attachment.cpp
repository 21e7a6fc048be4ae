/*
 * Places an atlas picture as a quad on a bone. Binding a region works out the bone-space corners
 * and the uvs once; worldVertices then only runs the stored corners through the bone's current
 * matrix. Both arrays use the same corner order, so a corner and its uv pair have the same place
 * in each.
 */
#include "engine/skeleton/region_attachment.h"

#include "engine/skeleton/bone.h"

#include <cmath>
#include <numbers>

namespace eng::skel {

void RegionAttachment::setRegion(const AtlasRegion* region) {
    region_ = region;
    updateOffsets();
    updateUvs();
}

void RegionAttachment::updateOffsets() {
    if (!region_) return;
    const AtlasRegion& r = *region_;
    // A trimmed region covers only part of the attachment's rectangle.
    float regionScaleX = width / static_cast<float>(r.originalWidth) * scaleX;
    float regionScaleY = height / static_cast<float>(r.originalHeight) * scaleY;
    // With width 100, originalWidth 50, offsetX 10, r.width 20 and scaleX 1, one region pixel is 2
    // units, so left is -50 + 20 = -30 and right is -30 + 40 = 10.
    float left = -width / 2 * scaleX + static_cast<float>(r.offsetX) * regionScaleX;
    float bottom = -height / 2 * scaleY + static_cast<float>(r.offsetY) * regionScaleY;
    float right = left + static_cast<float>(r.width) * regionScaleX;
    float top = bottom + static_cast<float>(r.height) * regionScaleY;
    float radians = rotation * std::numbers::pi_v<float> / 180;
    float c = std::cos(radians), s = std::sin(radians);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        // Rotates about the attachment's own origin first, then moves by x and y.
        offsets_[i] = corners[i] * c - corners[i + 1] * s + x;
        offsets_[i + 1] = corners[i] * s + corners[i + 1] * c + y;
    }
}

void RegionAttachment::updateUvs() {
    if (!region_) return;
    const AtlasRegion& r = *region_;
    if (r.degrees == 90) {
        // Turned counter-clockwise on the page: the picture's top-left sits at the packed
        // area's bottom-left.
        uvs_ = {r.u2, r.v2, r.u, r.v2, r.u, r.v, r.u2, r.v};
    } else {
        uvs_ = {r.u, r.v2, r.u, r.v, r.u2, r.v, r.u2, r.v2};
    }
}

void RegionAttachment::worldVertices(const Bone& bone, std::array<float, 8>& out) const {
    for (int i = 0; i < 8; i += 2) {
        float ox = offsets_[i], oy = offsets_[i + 1];
        out[i] = bone.a * ox + bone.b * oy + bone.worldX;
        out[i + 1] = bone.c * ox + bone.d * oy + bone.worldY;
    }
}

} // namespace eng::skel
