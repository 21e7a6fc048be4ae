/*
 * Keeps listeners in registration order under rising ids and calls them one by one for an event.
 */
#include "game/plugin/ads/ads_object.h"

#include <algorithm>

namespace game {

AdListenerId AdsObject::addEventListener(AdListener listener) {
    listeners_.emplace_back(next_, std::make_shared<AdListener>(std::move(listener)));
    return next_++;
}

bool AdsObject::removeEventListener(AdListenerId id) {
    return std::erase_if(listeners_, [id](const auto& e) { return e.first == id; }) > 0;
}

void AdsObject::dispatchEvent(const eng::Event& event) {
    // The copy shares each function, so a listener may remove itself while running; one added
    // during the dispatch first hears the next event.
    auto snapshot = listeners_;
    for (const auto& [id, fn] : snapshot) {
        bool still = std::any_of(listeners_.begin(), listeners_.end(), [id = id](const auto& e) { return e.first == id; });
        if (still && *fn) (*fn)(event);
    }
}

bool AdsObject::checkRewardVideo(const std::string& slot) { return slot.rfind("rewardedVideo", 0) == 0; }

} // namespace game
