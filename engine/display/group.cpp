/*
 * Keeps each group's child list and the children's parent pointers in step. An insertion is
 * checked in full before anything changes, then the child leaves its old parent and is linked into
 * the new one.
 */
#include "engine/display/group.h"

#include "engine/core/registry.h"

#include <algorithm>

namespace eng {

bool Group::canTake(DisplayObject* child) const {
    // The loop below starts at this group's parent, so inserting a group into itself has to be
    // caught here.
    if (!child || !child->alive() || !alive() || child == this) return false;
    if (child->registry_ && child == &child->registry_->root()) return false;
    // No loops: this group must not sit inside child.
    for (const Group* g = parent(); g; g = g->parent())
        if (g == child) return false;
    return true;
}

bool Group::insert(Ref<DisplayObject> child) { return insertAt(children_.size(), child); }

bool Group::insertAt(std::size_t index, Ref<DisplayObject> ref) {
    DisplayObject* child = ref.get();
    if (!canTake(child)) return false;
    if (child->parent_) child->parent_->detach(child);
    // Clamped only after the detach, which may have shortened this same list: moving the first of
    // three children to index 3 leaves two, so it goes in at 2, the end.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = this;
    return true;
}

void Group::detach(DisplayObject* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

int Group::indexOf(const DisplayObject* child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

Bounds Group::localBounds() const {
    Bounds b;
    for (const DisplayObject* c : children_) {
        Affine m = Affine::place(c->x, c->y, c->rotation, c->xScale, c->yScale);
        b.add(m.applyBounds(c->localBounds()));
    }
    return b;
}

Bounds Container::localBounds() const { return maskBounds(); }

} // namespace eng
