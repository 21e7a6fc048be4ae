// SceneManager: the registry of scene names to factories and the one who moves between them.
// Scene views live in the manager's own group, made when the manager is made (early, in the
// root), so top-level objects made later lie above every scene.
//
// The rules the game relies on:
// - gotoScene: an overlay that is up is hidden first (hide "will" and "did", naming the scene
//   beneath as parent); then the current scene's hide "will" and "did", then the target's
//   create (first visit only) and show "will" with the new parameters; its show "did" comes on
//   a later frame, after the call has returned. A change to the current scene runs the same
//   four events in that order. With effect "fade" and a time T the old view fades out over T/2
//   (its hide "did" at T/2, then the target's create and show "will") and the new one fades in
//   over T/2 (show "did" at T). "slideLeft" (default 400 ms) slides both views one screen left
//   together: the target's show "will" at the start, both "did"s at the end. Time 0 is a plain
//   change.
// - showOverlay: the overlay's create (first time) and show "will" run inside the call, with
//   `parent` the current scene, which stays current; its show "did" comes later. A modal overlay
//   keeps touches and taps from the scenes beneath; a non-modal one lets what its objects do not
//   take reach them. One overlay at a time: a second one hides the first.
// - Calls made while the manager is dispatching a scene event are queued and run, in order,
//   before the outer call returns. A change made while another change or an overlay's show or
//   hide is still running (its "did" not yet sent) first finishes that one at once; an overlay
//   call finishes only a running overlay show or hide.
// - Scenes keep their view between visits until removeScene. A scene may be a scene one time
//   and an overlay another time.
// - A scene that cannot be loaded (no such name, its factory throws) makes the call throw a
//   SceneError and changes nothing. Every event listener runs through the error route.
// Not here: the game's fade-and-blocker wrapper, loading pictures, stage logic.
#pragma once
#include "engine/core/clock.h"
#include "engine/core/geometry.h"
#include "engine/core/property_bag.h"
#include "engine/display/shapes.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_timeline.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class Engine;

// A scene that cannot be loaded, or a call the manager cannot honour.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Options of gotoScene and showOverlay.
struct SceneOptions {
    SceneParams params = SceneParams::object();
    bool isModal = false;          // overlays only
    std::string effect{};          // "", "fade" or "slideLeft"
    std::optional<double> time{};  // ms; none: the effect's default
};

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    static constexpr double kDefaultFadeTime = 500;   // ms
    static constexpr double kDefaultSlideTime = 400;  // ms

    // content: the size of the content area (modal cover, slide distance).
    explicit SceneManager(Engine& engine, Size content = {640, 1136});
    ~SceneManager();  // must go before the engine; dispatches nothing
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // A later registration of the same name replaces the factory (loaded scenes stay).
    void registerScene(const std::string& name, Factory factory);
    bool isRegistered(const std::string& name) const { return factories_.count(name) != 0; }

    void gotoScene(const std::string& name, SceneOptions options = {});
    void showOverlay(const std::string& name, SceneOptions options = {});
    // Nothing happens when no overlay is up. effect "fade" fades it out over time (default 500).
    void hideOverlay(const std::string& effect = "", std::optional<double> time = {});
    // Destroys a loaded scene that is neither current nor the overlay ("destroy", then its view
    // goes). False when there is no such loaded scene or it is on screen.
    bool removeScene(const std::string& name);

    // The scene object, loaded (made by its factory, no event) when needed. Throws SceneError.
    Scene* loadScene(const std::string& name);
    // A loaded scene, or null.
    Scene* getScene(const std::string& name) const;
    Scene* currentScene() const { return current_; }
    Scene* overlayScene() const { return overlay_; }
    // Empty strings when there is none.
    std::string currentSceneName() const { return current_ ? current_->name() : std::string(); }
    std::string previousSceneName() const { return previous_; }
    std::string overlaySceneName() const { return overlay_ ? overlay_->name() : std::string(); }
    bool inTransition() const { return sceneTrack_.active() || overlayTrack_.active(); }

    // Scene variables ("playCount"...): null when never set.
    void setVariable(const std::string& key, SceneParams value) { variables_[key] = std::move(value); }
    const SceneParams& getVariable(const std::string& key) const;
    // Free fields hung on the manager by game code.
    PropertyBag& data() { return data_; }
    Ref<Group> group() const { return group_; }

private:
    using Op = std::function<void()>;

    void perform(Op op);
    void drain();
    void tick();
    void requireLoadable(const std::string& name, const std::string& effect) const;
    Micros effectTime(const std::string& effect, const std::optional<double>& time) const;
    void dispatch(Scene* s, const char* event, const char* phase, Scene* parent = nullptr);

    void doGoto(const std::string& name, const SceneOptions& opt);
    void doShowOverlay(const std::string& name, const SceneOptions& opt);
    void doHideOverlay(const std::string& effect, const std::optional<double>& time);
    void doRemove(const std::string& name);
    void finishOverlayHide(Scene* s, Scene* parent);
    void enter(Scene* s, const SceneParams& params, Scene* parent);
    void hideView(Scene* s);
    void placeView(Scene* s, bool overlay, bool modal);

    Engine& engine_;
    Size content_;
    Ref<Group> group_;
    Ref<Rect> modalCover_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> removed_;  // freed on the next frame
    Scene* current_ = nullptr;
    Scene* overlay_ = nullptr;
    std::string previous_;
    std::map<std::string, SceneParams> variables_;
    PropertyBag data_;
    SceneTimeline sceneTrack_;    // the running change
    SceneTimeline overlayTrack_;  // the running overlay show or hide
    std::vector<Op> queue_;
    bool busy_ = false;
    std::uint32_t frameListener_ = 0;
    std::uint32_t servicePoll_ = 0;
};

} // namespace eng
