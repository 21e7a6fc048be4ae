/*
 * Connects stage views to the app's adverts, interstitials and scene changes, and supplies the
 * sound and veil they share. shellHooks() fills a FrameHooks with functions that find their
 * service when called, and the views then go through those hooks. Scene changes have two fallbacks
 * to the composer: one for an empty hook, one for an app without a shell.
 */
#include "game/views/stage_kit.h"

#include "engine/host/platform.h"
#include "game/app.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/ads/screen_ads.h"
#include "game/shell/shell.h"

namespace game::kit {

// Unlike show() and remove(), an empty hook here still acts, through the composer.
void FrameHooks::change(const std::string& scene, const eng::SceneOptions& o) const {
    if (gotoScene) gotoScene(scene, o);
    else app().composer().gotoScene(scene, o);
}

void FrameHooks::overlay(const std::string& scene, const eng::SceneOptions& o) const {
    if (openOverlay) openOverlay(scene, o);
    else app().composer().showOverlay(scene, o);
}

FrameHooks shellHooks() {
    FrameHooks h;
    // Asked anew on each call, so hooks made before the shell exists use it once it is there.
    auto shell = []() -> Shell* { return app().hasShell() ? &app().shell() : nullptr; };
    h.showAd = [](const std::string& slot, const eng::Json& option) { showScreenAd(app().ads(), slot, option); };
    h.removeAd = [](const std::string& slot) { app().ads().remove(slot); };
    h.cancelAd = [](const std::string& slot) { app().ads().cancel(slot); };
    // Listeners get the JSON that screenAdEvent() makes of the engine event. The id travels as a
    // plain 64-bit number, and removeAdListener casts it back to AdListenerId.
    h.addAdListener = [](std::function<void(const eng::Json&)> fn) -> std::uint64_t {
        return static_cast<std::uint64_t>(app().ads().addEventListener([fn = std::move(fn)](const eng::Event& e) { fn(screenAdEvent(e)); }));
    };
    h.removeAdListener = [](std::uint64_t id) { app().ads().removeEventListener(static_cast<AdListenerId>(id)); };
    h.idleOff = [shell] {
        // Does nothing if either the shell or its interstitial is absent.
        if (auto* s = shell(); s && s->idleInterstitial) s->idleInterstitial->toDisable();
    };
    h.idleOn = [shell] {
        if (auto* s = shell(); s && s->idleInterstitial) s->idleInterstitial->toEnable();
    };
    h.resume.toDisable = [shell] {
        if (auto* s = shell(); s && s->resumeInterstitial) s->resumeInterstitial->toDisable();
    };
    h.resume.toEnable = [shell] {
        if (auto* s = shell(); s && s->resumeInterstitial) s->resumeInterstitial->toEnable();
    };
    h.gotoScene = [shell](const std::string& scene, const eng::SceneOptions& o) {
        if (auto* s = shell()) s->sceneChange.gotoScene(scene, o);
        else app().composer().gotoScene(scene, o);
    };
    h.openOverlay = [shell](const std::string& scene, const eng::SceneOptions& o) {
        if (auto* s = shell()) s->sceneChange.showOverlay(scene, o);
        else app().composer().showOverlay(scene, o);
    };
    return h;
}

void playButtonSound() { app().sound.playOnce(app().settings.AudioDir + "se/0button.mp3"); }

eng::Ref<eng::Rect> newVeil(eng::Ref<eng::Group> parent) {
    auto veil = app().engine().display().newRect(parent, Settings::CENTER_X, Settings::CENTER_Y, Settings::W, Settings::H);
    veil->setFillColor(0, 0, 0, 0.8);
    // Taps and touches arrive as separate events, so each needs its own listener returning true.
    veil->addTapListener([](const eng::TapEvent&) { return true; });
    veil->addTouchListener([](const eng::TouchEvent&) { return true; });
    return veil;
}

bool isSimulator() { return app().platform().info().isSimulator; }

} // namespace game::kit
