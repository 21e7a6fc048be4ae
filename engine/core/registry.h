// The registry owns every display object. It hands out Refs (index + generation), marks a
// removed subtree dead at once and frees its memory only at the frame's free step, so code
// still running on a removed object (its own listener, for one) finishes safely.
// It does not draw, dispatch input or know about tweens: those look objects up through Refs.
#pragma once
#include "engine/core/ref.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Group;

class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The top-level group (the stage); never removed.
    Group& root() { return *root_; }
    const Group& root() const { return *root_; }

    // Makes an object owned by the registry, not yet in any group.
    template <class T, class... Args>
    T* create(Args&&... args) {
        auto obj = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = obj.get();
        adopt(std::move(obj));
        return raw;
    }

    // Detaches obj from its parent and marks it and everything below it dead: Refs to them
    // give null from now on. Memory goes at freeDead(). Removing the root or a dead object
    // does nothing.
    void remove(DisplayObject* obj);

    // Frees the objects removed since the last call (the frame's free step).
    void freeDead();

    DisplayObject* lookup(std::uint32_t index, std::uint32_t gen) const;
    std::size_t liveCount() const { return live_; }
    std::size_t pendingFreeCount() const { return dead_.size(); }

private:
    struct Slot {
        std::unique_ptr<DisplayObject> obj;
        std::uint32_t gen = 1;
        bool alive = false;
    };

    void adopt(std::unique_ptr<DisplayObject> obj);
    void markDead(DisplayObject* obj);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> dead_;
    std::size_t live_ = 0;
    Group* root_ = nullptr;
};

} // namespace eng
