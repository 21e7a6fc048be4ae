// Event dispatchers: objects that keep listeners by event name and, on dispatch, call every
// listener of that name in turn before the call returns. Each object has its own listeners.
// EventBus is the one app-wide dispatcher (events such as "remote_popup" that no object owns).
// Not the display objects' touch/tap routing (input does that) and not the game's own
// list-of-functions dispatcher, which lives in game/.
#pragma once
#include <nlohmann/json.hpp>

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// What is dispatched: a name and a small map of values ("phase", "stage"...).
struct Event {
    Event(std::string eventName, nlohmann::ordered_json values = nlohmann::ordered_json::object());

    std::string name;
    nlohmann::ordered_json data;  // always an object
    std::any target;              // the object an event is about, when listeners need it (a model)

    // The value stored under key, or null when there is none.
    const nlohmann::ordered_json& operator[](const std::string& key) const;
};

// Names a registration, so the same function can be removed again.
using DispatchListenerId = std::uint64_t;

// Listeners by event name. A listener removed during a dispatch is not called after its removal;
// one added during a dispatch hears the next events, not the one under way. Exceptions from a
// listener leave through dispatchEvent (the caller runs inside an ErrorRoute context).
class Dispatcher {
public:
    using Listener = std::function<void(const Event&)>;

    Dispatcher();
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Returns the id to remove it with; ids are never reused by this object.
    DispatchListenerId addEventListener(const std::string& name, Listener listener);
    // False when the id is not (or no longer) registered.
    bool removeEventListener(DispatchListenerId id);
    // Removes every listener of a name; returns how many.
    std::size_t removeEventListeners(const std::string& name);

    void dispatchEvent(const Event& event);

    std::size_t listenerCount(const std::string& name) const;
    bool hasListener(const std::string& name) const { return listenerCount(name) > 0; }

private:
    struct Entry {
        DispatchListenerId id;
        std::string name;
        std::shared_ptr<Listener> fn;  // shared so a listener that removes itself runs to its end
    };
    bool registered(DispatchListenerId id) const;

    std::vector<Entry> entries_;
    DispatchListenerId nextId_ = 1;
    std::shared_ptr<bool> alive_;  // lets a dispatch notice that a listener destroyed this object
};

// The app-wide event bus ("Runtime" events of the platform).
class EventBus final : public Dispatcher {};

} // namespace eng
