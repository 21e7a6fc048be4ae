// What a popup interstitial of a banner-like network (AdMob's rectangle, InMobi's native ad)
// hands the start-up with its "showed" event: a group to draw the frame into, the function
// that closes the popup (`class.remove()`), and the show option with onClose filled in.
#pragma once
#include "engine/display/display.h"
#include "game/plugin/ads/ad_adapter.h"

#include <functional>

namespace game {

// The target of an "interstitial" "showed" event from AdMob or InMobi.
struct PopupInterstitialShowed {
    eng::Ref<eng::Group> group;
    std::function<void()> remove;
    AdOption option;
};

// The "interstitial" event of a popup in a phase ("showed" or "closed").
eng::Event popupInterstitialEvent(const std::string& phase);

// The "showed" event of a popup drawn into group: the show's option, its picture (the option's
// "popupImage", else fallbackImage) and remove, which closes it.
eng::Event popupShowedEvent(eng::Ref<eng::Group> group, const AdOption& option, const std::string& fallbackImage,
                            std::function<void()> remove);

} // namespace game
