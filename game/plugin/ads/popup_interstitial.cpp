/*
 * Builds the events by which a popup reports itself: the showed event begins as the plain phase
 * event and gains the option, a picture and a target whose remove closes the popup.
 */
#include "game/plugin/ads/popup_interstitial.h"

namespace game {

eng::Event popupInterstitialEvent(const std::string& phase) {
    return eng::Event("interstitial", {{"name", "interstitial"}, {"type", "interstitial"}, {"phase", phase}});
}

eng::Event popupShowedEvent(eng::Ref<eng::Group> group, const AdOption& option, const std::string& fallbackImage,
                            std::function<void()> remove) {
    auto e = popupInterstitialEvent("showed");
    e.data["ads_option"] = option.values;
    // A popupImage that is present but not a string also takes the fallback, so get is never asked
    // for the wrong type.
    e.data["image"] = option.has("popupImage") && option.values["popupImage"].is_string()
                          ? option.values["popupImage"].get<std::string>()
                          : fallbackImage;
    e.target = PopupInterstitialShowed{group, std::move(remove), option};
    return e;
}

} // namespace game
