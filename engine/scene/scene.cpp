/*
 * Keeps a scene's listeners and delivers events to them. The event's name picks the scene's hook,
 * which runs first, and then the listeners added for that name. Each of these runs separately
 * under one label for errors, such as "scene menu show will" or, without a phase, "scene menu
 * create".
 */
#include "engine/scene/scene.h"

#include "engine/core/error_route.h"

#include <algorithm>

namespace eng {

Scene::ListenerId Scene::addEventListener(const std::string& event, Listener fn) {
    ListenerId id = nextId_++;
    listeners_.push_back({id, event, std::make_shared<Listener>(std::move(fn))});
    return id;
}

bool Scene::removeEventListener(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

std::size_t Scene::listenerCount(const std::string& event) const {
    return std::count_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.event == event; });
}

void Scene::dispatch(const SceneEvent& e, ErrorRoute& errors) {
    std::string where = "scene " + name_ + " " + e.name + (e.phase.empty() ? "" : " " + e.phase);
    errors.run(where, [&] {
        if (e.name == "create") create(e);
        else if (e.name == "show") show(e);
        else if (e.name == "hide") hide(e);
        else if (e.name == "destroy") destroy(e);
    });
    // A snapshot: listeners added meanwhile hear the next event; removed ones are skipped.
    std::vector<Entry> now;
    for (const Entry& l : listeners_)
        if (l.event == e.name) now.push_back(l);
    for (const Entry& l : now) {
        // Looked up again before each call, because the hook or an earlier listener may have
        // removed this one. Ids are never reused, so a match is the same listener.
        bool still = std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& x) { return x.id == l.id; });
        if (still) errors.run(where, [&] { (*l.fn)(e); });
    }
}

} // namespace eng
