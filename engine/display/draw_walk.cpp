/*
 * Recurses depth first from the root, handing each child the transform and alpha accumulated above
 * it.
 */
#include "engine/display/draw_walk.h"

#include "engine/display/group.h"
#include "engine/display/transform.h"

#include <algorithm>

namespace eng {

static void walk(const DisplayObject& o, const DrawState& parent, DrawVisitor& v) {
    if (!o.isVisible) return;
    DrawState s{parent.world * localTransform(o), parent.alpha * std::clamp(o.alpha, 0.0, 1.0)};
    // Alphas only multiply by 0..1 on the way down, so nothing below a zero could show; leaving
    // here also keeps pushClip and popClip paired.
    if (s.alpha <= 0) return;
    if (!o.isGroup()) {
        v.draw(o, s);
        return;
    }
    bool clip = o.kind() == DisplayKind::Container;
    if (clip) v.pushClip(static_cast<const Container&>(o), s);
    for (const DisplayObject* c : static_cast<const Group&>(o).children()) walk(*c, s, v);
    if (clip) v.popClip(static_cast<const Container&>(o));
}

void walkDrawOrder(const Group& root, DrawVisitor& v) { walk(root, DrawState{}, v); }

} // namespace eng
