#include "game/overlays/result_hooks.h"

#include "game/app.h"
#include "game/plugin/ads/ads.h"

namespace game {

ResultHooks resultHooks() {
    ResultHooks h;
    h.frame = kit::shellHooks();  // the adverts, the interstitials and the scene-change wrapper
    h.hideAds = [] { app().ads().hide(); };
    h.displayAd = [](const std::string& slot) { app().ads().display(slot); };
    h.adService = [](const std::string& slot) { return app().ads().service(slot); };
    return h;
}

} // namespace game
