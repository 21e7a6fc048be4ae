/*
 * Gives each object a slot and a generation, which together form the key that Refs are checked
 * against. Removal runs in two steps: remove() detaches the object and marks its whole subtree
 * dead, then freeDead() destroys those objects and makes their slots reusable. Between the two,
 * lookup() already gives null while the memory is still there.
 */
#include "engine/core/registry.h"

#include "engine/display/group.h"

namespace eng {

DisplayObject* registryLookup(const Registry* reg, std::uint32_t index, std::uint32_t gen) {
    return reg->lookup(index, gen);
}

Registry::Registry() {
    // Slot 0 is the root, so a group at slot 0 without a parent is always the root.
    root_ = create<Group>();
    root_->name = "stage";
}

Registry::~Registry() = default;

void Registry::adopt(std::unique_ptr<DisplayObject> obj) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    obj->registry_ = this;
    obj->index_ = index;
    obj->gen_ = s.gen;
    s.obj = std::move(obj);
    s.alive = true;
    ++live_;
}

DisplayObject* Registry::lookup(std::uint32_t index, std::uint32_t gen) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.alive && s.gen == gen ? s.obj.get() : nullptr;
}

void Registry::remove(DisplayObject* obj) {
    if (!obj || !obj->alive_ || obj == root_ || obj->registry_ != this) return;
    // The top of the subtree alone leaves its parent; links below it stay, and markDead() follows
    // them.
    if (obj->parent_) obj->parent_->detach(obj);
    markDead(obj);
}

void Registry::markDead(DisplayObject* obj) {
    obj->alive_ = false;
    slots_[obj->index_].alive = false;
    dead_.push_back(obj->index_);
    --live_;
    if (obj->isGroup())
        for (DisplayObject* c : static_cast<Group*>(obj)->children_) markDead(c);
}

void Registry::freeDead() {
    for (std::uint32_t index : dead_) {
        Slot& s = slots_[index];
        s.obj.reset();
        // A Ref to slot 5, generation 1, stays null after reuse, since the next object there gets
        // generation 2.
        ++s.gen;
        freeSlots_.push_back(index);
    }
    dead_.clear();
}

} // namespace eng
