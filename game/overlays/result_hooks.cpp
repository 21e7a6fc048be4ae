#include "game/overlays/result_hooks.h"

#include "game/app.h"
#include "game/plugin/ads/ads.h"

namespace game {

ResultHooks resultHooks() {
    ResultHooks h;
    h.frame = kit::shellHooks();  // the interstitials and the scene-change wrapper
    h.frame.showAd = [](const std::string& slot, const eng::Json& option) {
        AdOption o;
        o.values = option;
        app().ads().show(slot, o);
    };
    h.frame.removeAd = [](const std::string& slot) { app().ads().remove(slot); };
    h.frame.cancelAd = [](const std::string& slot) { app().ads().cancel(slot); };
    h.frame.addAdListener = [](std::function<void(const eng::Json&)> fn) -> std::uint64_t {
        return static_cast<std::uint64_t>(app().ads().addEventListener([fn = std::move(fn)](const eng::Event& e) {
            eng::Json data = e.data;
            if (!data.contains("name")) data["name"] = e.name;
            fn(data);
        }));
    };
    h.frame.removeAdListener = [](std::uint64_t id) { app().ads().removeEventListener(static_cast<AdListenerId>(id)); };
    h.hideAds = [] { app().ads().hide(); };
    h.displayAd = [](const std::string& slot) { app().ads().display(slot); };
    h.adService = [](const std::string& slot) { return app().ads().service(slot); };
    return h;
}

} // namespace game
