// A polygon that moves with the skeleton for the game to hit-test; never drawn.
#pragma once
#include "engine/skeleton/vertex_attachment.h"

namespace eng::skel {

// A bounding box attachment.
class BoundingBoxAttachment : public VertexAttachment {
public:
    static bool accepts(AttachmentKind k) { return k == AttachmentKind::BoundingBox; }
    BoundingBoxAttachment() : VertexAttachment(AttachmentKind::BoundingBox) {}
};

} // namespace eng::skel
