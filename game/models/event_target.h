// EventTarget: listeners registered by event name on one object, called in turn before
// dispatchEvent returns. The models (stages, endings, photos) are targets of this kind; a
// listener added to one object hears only that object's events.
// Not the ad layer's plain dispatcher (one list for every event); not thread-safe.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Event is any type with a `name` member. A listener removed while an event is dispatched is
// not called again; one added meanwhile hears the next event.
template <class Event>
class EventTarget {
public:
    using Listener = std::function<void(const Event&)>;
    using ListenerId = std::uint64_t;

    ListenerId addEventListener(std::string name, Listener listener) {
        ListenerId id = ++lastId_;
        entries_.push_back({id, std::move(name), std::move(listener), false});
        return id;
    }

    // False when no such listener is registered under that name.
    bool removeEventListener(const std::string& name, ListenerId id) {
        for (auto& e : entries_)
            if (e.id == id && e.name == name && !e.removed) {
                e.removed = true;
                if (depth_ == 0) compact();
                return true;
            }
        return false;
    }

    void dispatchEvent(const Event& event) {
        ++depth_;
        for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
            if (entries_[i].removed || entries_[i].name != event.name) continue;
            Listener fn = entries_[i].fn;  // a copy: the listener may add to the list
            fn(event);
        }
        if (--depth_ == 0) compact();
    }

    std::size_t listenerCount(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += !e.removed && e.name == name;
        return n;
    }

protected:
    EventTarget() = default;
    ~EventTarget() = default;

private:
    struct Entry {
        ListenerId id;
        std::string name;
        Listener fn;
        bool removed;
    };
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
    int depth_ = 0;
};

} // namespace game
