/*
 * Keeps at most one share popup: showPopup stores the request, and answer closes it and hands the
 * action to its listener.
 */
#include "engine/native/social_share.h"

namespace eng {

bool SocialShare::canShowPopup(const std::string& service) const {
    auto it = canShow_.find(service);
    return it == canShow_.end() || it->second;
}

bool SocialShare::showPopup(ShareRequest request) {
    if (open_ || !canShowPopup(request.service)) return false;
    open_ = std::move(request);
    ++shown_;
    return true;
}

bool SocialShare::answer(const std::string& action) {
    if (!open_) return false;
    // The popup is closed before its listener runs, so the listener can show another one.
    auto listener = std::move(open_->listener);
    open_.reset();
    Event event("popup", {{"type", "social"}, {"action", action}});
    if (listener) errors_.run("share popup listener", [&] { listener(event); });
    return true;
}

} // namespace eng
