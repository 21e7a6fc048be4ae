/*
 * Builds a pause panel from three pictures, found by file name without folder or extension, and
 * gives each its tap action.
 */
#include "game/overlays/pause.h"

#include "engine/scene/scene_manager.h"

namespace game {

void PauseOverlay::create(const eng::SceneEvent&) {
    pictures_ = ExImage::createGroups({std::string("prototype/ui/pause/pause.png"),
                                       std::string("prototype/ui/pause/pause_close.png"),
                                       std::string("prototype/ui/pause/pause_retry.png")},
                                      view());
    // With no action the listener only returns true, which stops taps on the panel itself.
    onTap("pause", {});
    onTap("pause_close", [this] {
        if (manager()->overlaySceneName() == name()) manager()->hideOverlay();
    });
    onTap("pause_retry", [this] {
        std::string beneath = manager()->currentSceneName();
        // Without a scene beneath there is nothing to start again, so the tap does nothing.
        if (!beneath.empty()) manager()->gotoScene(beneath);
    });
}

void PauseOverlay::onTap(const std::string& key, std::function<void()> action) {
    auto it = pictures_.find(key);
    if (it == pictures_.end()) return;
    it->second->addTapListener([action](const eng::TapEvent&) {
        if (action) action();
        return true;
    });
}

void PauseOverlay::destroy(const eng::SceneEvent&) {
    // An object may already be gone, hence the test before its removal.
    for (auto& [key, obj] : pictures_)
        if (auto o = obj.object().get()) o->removeSelf();
    pictures_.clear();
}

} // namespace game
