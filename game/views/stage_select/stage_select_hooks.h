// What the stage list, the stage title and their popups ask of the app around them: scene
// changes through the scene-change wrapper, the ad layer's slots and the interstitial switches.
// The shell fills these in; tests record them. An empty member does nothing, except gotoScene,
// showOverlay and showAnimation, which fall back to the scene manager given at construction.
// Not here: the screens themselves.
#pragma once
#include "engine/io/json.h"
#include "engine/scene/scene_manager.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

struct StageSelectHooks {
    std::function<void(const std::string& scene, const eng::SceneParams& params)> gotoScene;
    std::function<void(const std::string& scene, const eng::SceneOptions& options)> showOverlay;
    // An overlay behind the scene-change fade (a replay from the collection).
    std::function<void(const std::string& scene, const eng::SceneOptions& options)> showAnimation;
    // The ad layer: `show` of a slot with its options, `remove`, `hide` of every slot, `display`.
    std::function<void(const std::string& slot, const eng::Json& option)> showAd;
    std::function<void(const std::string& slot)> removeAd;
    std::function<void()> hideAds;
    std::function<void(const std::string& slot)> displayAd;
    // The idle-time and resume interstitials switched on (true) or off.
    std::function<void(bool on)> idleInterstitial, resumeInterstitial;
};

// The hooks with the scene manager behind them; shared by a screen and the popups it opens.
class StageSelectRoad {
public:
    StageSelectRoad(eng::SceneManager& composer, StageSelectHooks hooks) : composer_(composer), hooks_(std::move(hooks)) {}

    eng::SceneManager& composer() { return composer_; }
    void gotoScene(const std::string& scene, const eng::SceneParams& params = eng::SceneParams::object());
    void showOverlay(const std::string& scene, const eng::SceneOptions& options);
    void showAnimation(const std::string& scene, const eng::SceneOptions& options);
    void showAd(const std::string& slot, const eng::Json& option);
    void removeAd(const std::string& slot);
    void hideAds();
    void displayAd(const std::string& slot = "");
    void idleInterstitial(bool on);
    void resumeInterstitial(bool on);

    // The "footer" and "native_ads" slots as the stage list and the stage title place them.
    static eng::Json footerOption();
    static eng::Json nativeAdsOption();

private:
    eng::SceneManager& composer_;
    StageSelectHooks hooks_;
};

using RoadPtr = std::shared_ptr<StageSelectRoad>;

} // namespace game
