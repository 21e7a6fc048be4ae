#include "game/plugin/ads/popup_interstitial.h"

namespace game {

eng::Event popupInterstitialEvent(const std::string& phase) {
    return eng::Event("interstitial", {{"name", "interstitial"}, {"type", "interstitial"}, {"phase", phase}});
}

} // namespace game
