// A polygon that cuts what the slots from its own slot to its end slot draw.
#pragma once
#include "engine/skeleton/vertex_attachment.h"

namespace eng::skel {

// A clipping attachment.
class ClippingAttachment : public VertexAttachment {
public:
    static bool accepts(AttachmentKind k) { return k == AttachmentKind::Clipping; }
    ClippingAttachment() : VertexAttachment(AttachmentKind::Clipping) {}

    int endSlot = -1;   // the last slot clipped; -1 clips to the end of the draw order
};

} // namespace eng::skel
