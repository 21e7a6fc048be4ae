/*
 * collectHits makes one recursive walk from the root, carrying the accumulated transform and alpha
 * down the tree and testing the point in each object's own coordinates. Children are visited last
 * to first and before their group is added, which gives the topmost-first order.
 */
#include "engine/input/hit_test.h"

#include "engine/display/group.h"
#include "engine/display/transform.h"

namespace eng {

namespace {

struct Walk {
    Point p;
    HitKind kind;
    std::vector<Ref<DisplayObject>>& out;

    bool listens(const DisplayObject& o) const {
        switch (kind) {
        case HitKind::Touch: return o.hasTouchListener();
        case HitKind::Tap: return o.hasTapListener();
        case HitKind::Mouse: return o.hasMouseListener();
        }
        return false;
    }

    // Whether p falls on o (or, for a group, on one of its children); listeners are collected.
    bool visit(const DisplayObject& o, const Affine& parentWorld, double parentAlpha) {
        if (!o.isVisible && o.isGroup()) return false;
        Affine world = parentWorld * localTransform(o);
        double alpha = parentAlpha * o.alpha;
        if (!world.invertible()) return false;
        Point local = world.inverse().apply(p);
        bool hit = false;
        if (o.isGroup()) {
            if (o.kind() == DisplayKind::Container && !static_cast<const Container&>(o).maskBounds().contains(local))
                return false;
            const auto& kids = static_cast<const Group&>(o).children();
            // The |= visits the remaining siblings after a hit, because objects further back may
            // listen too; a short-circuiting || would lose them.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) hit |= visit(**it, world, alpha);
        } else {
            bool takesPart = (o.isVisible && alpha > 0) || o.isHitTestable;
            hit = takesPart && o.hitsLocal(local);
        }
        // The hit is returned even when o does not listen, so a listening group can be reached
        // through a child without a listener.
        if (hit && listens(o)) out.emplace_back(const_cast<DisplayObject*>(&o));
        return hit;
    }
};

} // namespace

void collectHits(const Group& root, Point p, HitKind kind, std::vector<Ref<DisplayObject>>& out) {
    out.clear();
    Walk w{p, kind, out};
    w.visit(root, Affine{}, 1.0);
}

} // namespace eng
