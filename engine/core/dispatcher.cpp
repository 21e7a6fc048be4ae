/*
 * Delivers events synchronously to listeners kept in one list and matched by name. A dispatch
 * first copies the matching ids and shared function pointers, so listeners can add, remove or
 * dispatch again without disturbing its loop. A shared flag tells a running dispatch when the
 * dispatcher itself has been destroyed.
 */
#include "engine/core/dispatcher.h"

#include <algorithm>

namespace eng {

Event::Event(std::string eventName, nlohmann::ordered_json values)
    : name(std::move(eventName)), data(std::move(values)) {
    // Null, an array or a plain value is replaced by an empty object, and its content is dropped.
    if (!data.is_object()) data = nlohmann::ordered_json::object();
}

const nlohmann::ordered_json& Event::operator[](const std::string& key) const {
    // A static null lets a missing key return a reference that outlives the call.
    static const nlohmann::ordered_json kNull;
    auto it = data.find(key);
    return it == data.end() ? kNull : *it;
}

Dispatcher::Dispatcher() : alive_(std::make_shared<bool>(true)) {}

Dispatcher::~Dispatcher() { *alive_ = false; }

DispatchListenerId Dispatcher::addEventListener(const std::string& name, Listener listener) {
    DispatchListenerId id = nextId_++;
    entries_.push_back({id, name, std::make_shared<Listener>(std::move(listener))});
    return id;
}

bool Dispatcher::removeEventListener(DispatchListenerId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

std::size_t Dispatcher::removeEventListeners(const std::string& name) {
    return std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
}

bool Dispatcher::registered(DispatchListenerId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
}

void Dispatcher::dispatchEvent(const Event& event) {
    // The listeners of this moment, in the order they were added; each is checked again just
    // before its turn because an earlier one may have removed it.
    std::vector<std::pair<DispatchListenerId, std::shared_ptr<Listener>>> turn;
    for (const Entry& e : entries_)
        if (e.name == event.name) turn.emplace_back(e.id, e.fn);
    // This copy keeps the flag readable after a listener destroys the dispatcher; the member would
    // be gone by then.
    std::shared_ptr<bool> alive = alive_;
    for (auto& [id, fn] : turn) {
        // Must come before registered(), which reads the dispatcher's own list.
        if (!*alive) return;
        if (!registered(id)) continue;
        // Calling an empty std::function would throw std::bad_function_call, so empty listeners
        // are skipped.
        if (*fn) (*fn)(event);
    }
}

std::size_t Dispatcher::listenerCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }));
}

} // namespace eng
