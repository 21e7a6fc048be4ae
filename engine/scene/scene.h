// Scene: one screen of the app as the scene manager sees it — a name, a view group kept between
// visits, the parameters of its last show, and its event listeners. Game screens subclass it
// and override the hooks; outsiders may add listeners (a "show" listener, for one).
// Scenes are made by the factories registered with the SceneManager, which owns them; they are
// not display objects, and nothing here decides when events happen (the manager does).
#pragma once
#include "engine/core/property_bag.h"
#include "engine/core/ref.h"
#include "engine/display/group.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene;
class SceneManager;
class ErrorRoute;

// A JSON-like value map handed to a scene's show (and passed on to its create).
using SceneParams = nlohmann::ordered_json;

// What a scene hears. The pointers are valid during the call only.
struct SceneEvent {
    std::string name;          // "create", "show", "hide" or "destroy"
    std::string phase;         // "will" or "did" for show and hide, empty otherwise
    SceneParams params;        // the show's parameters (an object, maybe empty)
    Scene* scene = nullptr;    // the scene the event is about
    Scene* parent = nullptr;   // an overlay's show and hide: the scene beneath it
};

class Scene {
public:
    using Listener = std::function<void(const SceneEvent&)>;
    using ListenerId = std::uint64_t;

    Scene() = default;
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The scene's own group inside the manager's group; alive until the scene is removed.
    Ref<Group> view() const { return view_; }
    // The parameters of the latest show.
    const SceneParams& params() const { return params_; }
    SceneManager* manager() const { return manager_; }
    // Shown as an overlay right now.
    bool isOverlay() const { return asOverlay_; }
    // Free fields that game code hangs on the scene.
    PropertyBag& data() { return data_; }

    // Listeners for one event name, called after the scene's own hook, in the order added.
    ListenerId addEventListener(const std::string& event, Listener fn);
    bool removeEventListener(ListenerId id);
    std::size_t listenerCount(const std::string& event) const;

protected:
    // The scene's own handling of its events (empty by default).
    virtual void create(const SceneEvent&) {}
    virtual void show(const SceneEvent&) {}
    virtual void hide(const SceneEvent&) {}
    virtual void destroy(const SceneEvent&) {}

private:
    friend class SceneManager;
    struct Entry {
        ListenerId id;
        std::string event;
        std::shared_ptr<Listener> fn;  // shared so a listener that removes itself runs to its end
    };

    // The hook, then every listener of e.name; each runs on its own through the error route.
    void dispatch(const SceneEvent& e, ErrorRoute& errors);

    std::string name_;
    Ref<Group> view_;
    SceneParams params_ = SceneParams::object();
    SceneManager* manager_ = nullptr;
    bool created_ = false;
    bool asOverlay_ = false;
    PropertyBag data_;
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

} // namespace eng
