// A point with a direction on a bone (where a gun's muzzle is); never drawn.
#pragma once
#include "engine/skeleton/attachment.h"

namespace eng::skel {

class Bone;

// A point attachment.
class PointAttachment : public Attachment {
public:
    static bool accepts(AttachmentKind k) { return k == AttachmentKind::Point; }
    PointAttachment() : Attachment(AttachmentKind::Point) {}

    float x = 0, y = 0, rotation = 0;   // in the bone's space, degrees

    void worldPosition(const Bone& bone, float& wx, float& wy) const;
    // Degrees, in world space.
    float worldRotation(const Bone& bone) const;
};

} // namespace eng::skel
