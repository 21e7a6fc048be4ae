/*
 * Maps each attachment kind to its fixed lower-case word through a switch; the strings are
 * literals, so callers never free them.
 */
#include "engine/skeleton/attachment.h"

namespace eng::skel {

const char* attachmentKindName(AttachmentKind kind) {
    switch (kind) {
    case AttachmentKind::Region: return "region";
    case AttachmentKind::Mesh: return "mesh";
    case AttachmentKind::LinkedMesh: return "linkedmesh";
    case AttachmentKind::BoundingBox: return "boundingbox";
    case AttachmentKind::Point: return "point";
    case AttachmentKind::Path: return "path";
    case AttachmentKind::Clipping: return "clipping";
    }
    // Reached only by a value outside the enum's named kinds.
    return "?";
}

} // namespace eng::skel
