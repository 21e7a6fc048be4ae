/*
 * Builds every conversion from one object's placement in its parent, composed up the parent chain.
 * Nothing is cached, so each call reflects the current positions.
 */
#include "engine/display/transform.h"

#include "engine/display/group.h"

namespace eng {

Affine localTransform(const DisplayObject& o) { return Affine::place(o.x, o.y, o.rotation, o.xScale, o.yScale); }

Affine worldTransform(const DisplayObject& o) {
    Affine m = localTransform(o);
    for (const Group* p = o.parent(); p; p = p->parent()) m = localTransform(*p) * m;
    return m;
}

static Bounds boundsUnder(const DisplayObject& o, const Affine& world) {
    // A Container stops here with its mask box, so children reaching past the mask do not widen
    // the result.
    if (o.kind() != DisplayKind::Group) return world.applyBounds(o.localBounds());
    Bounds b;
    for (const DisplayObject* c : static_cast<const Group&>(o).children())
        b.add(boundsUnder(*c, world * localTransform(*c)));
    // An empty group counts as a point at its origin, which also stretches the box of the group
    // holding it.
    if (b.empty()) b.add(world.apply({0, 0}));
    return b;
}

Bounds contentBounds(const DisplayObject& o) { return boundsUnder(o, worldTransform(o)); }

Point localToContent(const DisplayObject& o, Point p) { return worldTransform(o).apply(p); }

Point contentToLocal(const DisplayObject& o, Point p) { return worldTransform(o).inverse().apply(p); }

bool moveKeepingPlace(DisplayObject& obj, Group& newParent) {
    // Taken before the insert, which replaces the parent that x and y are relative to.
    Point where = obj.parent() ? localToContent(*obj.parent(), {obj.x, obj.y}) : Point{obj.x, obj.y};
    if (!newParent.insert(&obj)) return false;
    Point local = contentToLocal(newParent, where);
    obj.x = local.x;
    obj.y = local.y;
    return true;
}

} // namespace eng
