// The game's plain event dispatcher (the global `object`): an ordered list of listener
// functions, each called with every event, whatever its name. The ad layer, its adapters and
// the push facade are built on it. A listener is identified by its ObjectListener pointer.
// Removal during a dispatch takes effect at once: the walk goes by position, so removing the
// listener being called (or one before it) passes over the one right behind it for this event.
// A listener added during a dispatch is reached by the same walk.
// Not the engine's by-name Dispatcher (engine/core/dispatcher.h), which the models use.
#pragma once
#include "engine/core/dispatcher.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

using ObjectListener = std::shared_ptr<std::function<void(const eng::Event&)>>;

// Wraps a function as a listener (keep the result to remove it again).
ObjectListener listener(std::function<void(const eng::Event&)> fn);

class ObjectDispatcher {
public:
    virtual ~ObjectDispatcher() = default;

    // 1 when added, -1 when already there. A null listener is the ScriptError
    // "ERROR : not found listener!".
    int addEventListener(const ObjectListener& l);
    void removeEventListener(const ObjectListener& l);
    void dispatchEvent(const eng::Event& event);

    // `listnersTable`, in order.
    const std::vector<ObjectListener>& listnersTable() const { return listeners_; }

private:
    std::vector<ObjectListener> listeners_;
};

namespace object {
// `object.new()`.
std::shared_ptr<ObjectDispatcher> create();
} // namespace object

} // namespace game
