/*
 * Passes JSON between screens and the ad layer: options inward, events outward, with anything that
 * is not an object treated as empty.
 */
#include "game/plugin/ads/screen_ads.h"

#include "game/plugin/ads/ads.h"

namespace game {

void showScreenAd(Ads& ads, const std::string& slot, const eng::Json& option) {
    AdOption o;
    if (option.is_object()) o.values = option;
    ads.show(slot, o);
}

eng::Json screenAdEvent(const eng::Event& e) {
    eng::Json data = e.data.is_object() ? e.data : eng::Json::object();
    data["name"] = e.name;
    return data;
}

} // namespace game
