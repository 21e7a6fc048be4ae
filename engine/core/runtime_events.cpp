/*
 * Keeps one callback list per event name, created by the first add() for that name. Removing or
 * dispatching looks the name up without creating a list, so an unknown name yields false or 0.
 */
#include "engine/core/runtime_events.h"

#include "engine/core/error_route.h"

namespace eng {

RuntimeEvents::Id RuntimeEvents::add(const std::string& name, Listener fn) {
    return {name, lists_[name].add(std::move(fn))};
}

bool RuntimeEvents::remove(const Id& id) {
    auto it = lists_.find(id.name);
    return it != lists_.end() && it->second.remove(id.id);
}

std::size_t RuntimeEvents::dispatch(const RuntimeEvent& e) {
    auto it = lists_.find(e.name);
    if (it == lists_.end()) return 0;
    std::size_t n = 0;
    it->second.run([&](Listener& fn) {
        ++n;
        errors_.run("event", [&] { fn(e); });
        return false;
    });
    return n;
}

} // namespace eng
