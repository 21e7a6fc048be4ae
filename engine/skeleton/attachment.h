// The attachments a skin holds, by kind. Region and mesh attachments are drawn; bounding
// boxes, points and paths carry positions for the game and for constraints; a clipping
// attachment cuts the slots after it (up to its end slot) to its polygon.
#pragma once
#include "engine/skeleton/color.h"

#include <string>

namespace eng::skel {

enum class AttachmentKind { Region, Mesh, LinkedMesh, BoundingBox, Point, Path, Clipping };

// The name the files use for a kind ("region", "mesh", "linkedmesh", ...).
const char* attachmentKindName(AttachmentKind kind);

// What every attachment has: its kind, its name in the skin and its colour.
class Attachment {
public:
    virtual ~Attachment() = default;
    AttachmentKind kind() const { return kind_; }

    std::string name;
    Color color;

protected:
    explicit Attachment(AttachmentKind kind) : kind_(kind) {}

private:
    AttachmentKind kind_;
};

// The attachment as T when it is of a kind T takes (T::accepts), else null.
template <typename T>
const T* attachmentAs(const Attachment* a) {
    return a && T::accepts(a->kind()) ? static_cast<const T*>(a) : nullptr;
}

template <typename T>
T* attachmentAs(Attachment* a) {
    return a && T::accepts(a->kind()) ? static_cast<T*>(a) : nullptr;
}

} // namespace eng::skel
