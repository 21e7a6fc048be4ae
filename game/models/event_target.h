// EventTarget: what makes a model object (a stage, an ending, a photo) an event dispatcher of the
// platform's own kind: listeners registered by event name on that one object, called in turn
// before dispatchEvent returns. It is built on the engine's Dispatcher; game listeners receive the
// typed event (with the object itself), while the dispatcher's own listeners see its name and a
// JSON description (eventData) and the object itself as the event's target (eventObject).
// Not the ad layer's plain list-of-functions dispatcher.
#pragma once
#include "engine/core/dispatcher.h"
#include "engine/io/json.h"

#include <any>
#include <functional>
#include <string>
#include <utility>

namespace game {

// Event: a type with a `name` member, and eventData(const Event&) and eventObject(const Event&)
// found by lookup.
template <class Event>
class EventTarget {
public:
    using Listener = std::function<void(const Event&)>;

    eng::DispatchListenerId addEventListener(const std::string& name, Listener listener) {
        return dispatcher_.addEventListener(name, [this, fn = std::move(listener)](const eng::Event&) {
            if (current_) fn(*current_);
        });
    }
    // False when the id is not (or no longer) registered here.
    bool removeEventListener(eng::DispatchListenerId id) { return dispatcher_.removeEventListener(id); }

    void dispatchEvent(const Event& event) {
        const Event* outer = current_;
        current_ = &event;
        struct Restore {
            const Event*& slot;
            const Event* value;
            ~Restore() { slot = value; }
        } restore{current_, outer};
        eng::Event raw(event.name, eventData(event));
        raw.target = eventObject(event);
        dispatcher_.dispatchEvent(raw);
    }

    std::size_t listenerCount(const std::string& name) const { return dispatcher_.listenerCount(name); }
    eng::Dispatcher& dispatcher() { return dispatcher_; }

protected:
    EventTarget() = default;
    ~EventTarget() = default;

private:
    eng::Dispatcher dispatcher_;
    const Event* current_ = nullptr;  // the event under dispatch (dispatches may nest)
};

} // namespace game
