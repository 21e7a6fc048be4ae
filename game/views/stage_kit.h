// What the views of the stage kit share: the screen size, the button sound, the veil that popups
// lay under their pictures, and the app services a stage and its popups reach (adverts, the
// interstitials, scene changes) as hooks, so tests can stand in for them. Not a view.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"

#include "engine/io/json.h"
#include "engine/scene/scene_manager.h"
#include "game/config/settings.h"

#include <cstdint>
#include <functional>
#include <string>

namespace game::kit {

// The screen size under the names stage code uses: the settings' constants, not a copy.
inline constexpr double W = Settings::W, H = Settings::H;
inline constexpr double CENTER_X = Settings::CENTER_X, CENTER_Y = Settings::CENTER_Y;

// The resume interstitial as the kit's popups switch it; empty members do nothing.
struct ResumeSwitch {
    std::function<void()> toDisable, toEnable;
    void off() const { if (toDisable) toDisable(); }
    void on() const { if (toEnable) toEnable(); }
};

// The app around a stage: the ad layer's slots, the idle-time and resume interstitials and the
// scene-change wrapper (changes and overlays). Empty members do nothing; shellHooks() reaches the
// app's shell.
struct FrameHooks {
    std::function<void(const std::string& slot, const eng::Json& option)> showAd;
    std::function<void(const std::string& slot)> removeAd;
    std::function<void(const std::string& slot)> cancelAd;  // a reward video marked cancelled
    std::function<std::uint64_t(std::function<void(const eng::Json& event)>)> addAdListener;
    std::function<void(std::uint64_t)> removeAdListener;
    std::function<void()> idleOff, idleOn;
    ResumeSwitch resume;
    std::function<void(const std::string& scene, const eng::SceneOptions&)> gotoScene;
    std::function<void(const std::string& scene, const eng::SceneOptions&)> openOverlay;

    void show(const std::string& slot, const eng::Json& option) const { if (showAd) showAd(slot, option); }
    void remove(const std::string& slot) const { if (removeAd) removeAd(slot); }
    void change(const std::string& scene, const eng::SceneOptions& o = {}) const;
    // An overlay through the scene-change wrapper, which hides the exit popup first.
    void overlay(const std::string& scene, const eng::SceneOptions& o = {}) const;
};
FrameHooks shellHooks();

// "se/0button.mp3" once.
void playButtonSound();
// A black full-screen veil at 0.8 on which taps and touches stop.
eng::Ref<eng::Rect> newVeil(eng::Ref<eng::Group> parent);
// The desktop simulator, where the kit's debug rectangles show.
bool isSimulator();

} // namespace game::kit
