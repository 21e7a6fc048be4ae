// The walk a renderer makes over the display list: every visible object in draw order (back to
// front), with its transform into content coordinates and its effective alpha (its own times
// its parents'). Invisible and fully transparent objects and groups are skipped with all they
// hold. Containers open a clip for their children and close it after them.
#pragma once
#include "engine/core/geometry.h"

namespace eng {

class DisplayObject;
class Group;
class Container;

struct DrawState {
    Affine world;      // own coordinates -> content coordinates
    double alpha = 1;  // 0..1, parents included
};

class DrawVisitor {
public:
    virtual ~DrawVisitor() = default;
    // A leaf object (not a group) to draw.
    virtual void draw(const DisplayObject& obj, const DrawState& s) = 0;
    // The container's mask box (maskBounds(), in its own coordinates) clips what follows
    // until the matching popClip. Clips nest.
    virtual void pushClip(const Container&, const DrawState&) {}
    virtual void popClip(const Container&) {}
};

void walkDrawOrder(const Group& root, DrawVisitor& v);

} // namespace eng
