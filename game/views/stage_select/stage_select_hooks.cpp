/*
 * Passes each request of the stage-select screens to its hook when one is set. Without a hook,
 * scene requests go to the composer, while advert and interstitial requests are dropped.
 */
#include "game/views/stage_select/stage_select_hooks.h"

#include "game/app.h"

namespace game {

void StageSelectRoad::gotoScene(const std::string& scene, const eng::SceneParams& params) {
    if (hooks_.gotoScene) return hooks_.gotoScene(scene, params);
    // The hook takes bare params but the composer wants options, so the fallback wraps them.
    eng::SceneOptions o;
    o.params = params;
    composer_.gotoScene(scene, std::move(o));
}

void StageSelectRoad::showOverlay(const std::string& scene, const eng::SceneOptions& options) {
    if (hooks_.showOverlay) return hooks_.showOverlay(scene, options);
    composer_.showOverlay(scene, options);
}

void StageSelectRoad::showAnimation(const std::string& scene, const eng::SceneOptions& options) {
    if (hooks_.showAnimation) return hooks_.showAnimation(scene, options);
    // Without the hook this is the same plain overlay as showOverlay().
    composer_.showOverlay(scene, options);
}

void StageSelectRoad::showAd(const std::string& slot, const eng::Json& option) {
    if (hooks_.showAd) hooks_.showAd(slot, option);
}
void StageSelectRoad::removeAd(const std::string& slot) {
    if (hooks_.removeAd) hooks_.removeAd(slot);
}
void StageSelectRoad::hideAds() {
    if (hooks_.hideAds) hooks_.hideAds();
}
void StageSelectRoad::displayAd(const std::string& slot) {
    if (hooks_.displayAd) hooks_.displayAd(slot);
}
void StageSelectRoad::idleInterstitial(bool on) {
    if (hooks_.idleInterstitial) hooks_.idleInterstitial(on);
}
void StageSelectRoad::resumeInterstitial(bool on) {
    if (hooks_.resumeInterstitial) hooks_.resumeInterstitial(on);
}

// y is H minus the height of 100, so the slot ends at the bottom edge; an H of 1000 gives y 900.
eng::Json StageSelectRoad::footerOption() {
    const auto& s = app().settings;
    return {{"x", 0}, {"y", s.H - 100}, {"width", s.W}, {"height", 100}, {"service", "nend"}};
}

// Fixed numbers independent of the screen size: the slot spans x 31 to 296 and y 30 to 142.
eng::Json StageSelectRoad::nativeAdsOption() {
    return {{"x", 31}, {"y", 30}, {"width", 265}, {"height", 112}, {"service", "nend"}};
}

} // namespace game
