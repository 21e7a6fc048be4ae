/*
 * Logs the advert calls as text and keeps what they were given, showing nothing. hide and display
 * also move a counter and send events through dispatch, the same way a test can send its own.
 */
#include "game/shell/services_stand_in.h"

#include <algorithm>

namespace game {

void AdsStandIn::init(const eng::Json& option) {
    initOption = option;
    calls_.push_back("init");
}

void AdsStandIn::show(const std::string& slot, eng::Json option, std::function<void()> onClose) {
    calls_.push_back("show " + slot);
    // Copied here before the next line moves option away.
    showing_ads[slot] = option;
    shown_.push_back({slot, std::move(option), std::move(onClose)});
}

void AdsStandIn::hide(const std::string& only, const std::string& keep) {
    ++hideCount_;
    calls_.push_back("hide" + (only.empty() ? std::string() : " " + only) + (keep.empty() ? "" : " keep " + keep));
    dispatch(eng::Json{{"name", "ads-hide"}});
}

void AdsStandIn::display(const std::string& slot) {
    // The count stops at 0. After two hides, the first plain display leaves 1 and sends nothing,
    // the second reaches 0 and sends "ads-display"; a named slot sends it at any count.
    hideCount_ = std::max(0, hideCount_ - 1);
    calls_.push_back("display" + (slot.empty() ? std::string() : " " + slot));
    if (hideCount_ == 0 || !slot.empty()) dispatch(eng::Json{{"name", "ads-display"}});
}

void AdsStandIn::remove(const std::string& slot) {
    calls_.push_back("remove " + slot);
    showing_ads.erase(slot);
}

void AdsStandIn::cancel(const std::string& slot) { calls_.push_back("cancel " + slot); }

void AdsStandIn::destroy() { calls_.push_back("destroy"); }

std::uint64_t AdsStandIn::addEventListener(Listener fn) {
    listeners_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void AdsStandIn::removeEventListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// A listener removed during the loop still gets this event, and one added waits for the next.
void AdsStandIn::dispatch(const AdEvent& event) {
    auto copy = listeners_;  // a listener may add or remove listeners
    for (auto& [id, fn] : copy) fn(event);
}

} // namespace game
