// A curve for path constraints: cubic Bezier segments through its vertices (each point with
// its two handles), open or closed, with the length of each segment.
#pragma once
#include "engine/skeleton/vertex_attachment.h"

#include <vector>

namespace eng::skel {

// A path attachment; read here, followed by path constraints.
class PathAttachment : public VertexAttachment {
public:
    static bool accepts(AttachmentKind k) { return k == AttachmentKind::Path; }
    PathAttachment() : VertexAttachment(AttachmentKind::Path) {}

    bool closed = false;
    bool constantSpeed = true;
    std::vector<float> lengths;   // each segment's length, from the start, as exported
};

} // namespace eng::skel
