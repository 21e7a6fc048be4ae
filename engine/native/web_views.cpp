/*
 * Holds the state of one web popup and of numbered web views, and passes injected page requests to
 * their listeners through the error route. Both inject methods call a copy of the listener,
 * because the call may change or destroy the stored one.
 */
#include "engine/native/web_views.h"

namespace eng {

void WebViews::showWebPopup(const WebPopup& popup, PopupListener listener) {
    popup_ = popup;
    popupListener_ = std::move(listener);
}

bool WebViews::cancelWebPopup() {
    if (!popup_) return false;
    popup_.reset();
    popupListener_ = nullptr;
    return true;
}

bool WebViews::injectPopupRequest(const WebRequest& request) {
    if (!popup_) return false;
    PopupListener listener = popupListener_;  // the listener may replace or close the popup
    // Starts true so that a popup without a listener stays open.
    bool keep = true;
    if (listener) errors_.run("web popup listener", [&] { keep = listener(request); });
    if (!keep) cancelWebPopup();
    return true;
}

WebViewId WebViews::create(double x, double y, double width, double height, bool noBackground) {
    // Ids only rise, so the map's key order is also the creation order that views() gives.
    WebViewId id = nextId_++;
    Entry& e = views_[id];
    e.view.id = id;
    e.view.x = x;
    e.view.y = y;
    e.view.width = width;
    e.view.height = height;
    e.view.noBackground = noBackground;
    return id;
}

// The pointer stays good while other views come and go, since a map does not move its entries, but
// not past this view's removal.
WebView* WebViews::get(WebViewId id) {
    auto it = views_.find(id);
    return it == views_.end() ? nullptr : &it->second.view;
}

const WebView* WebViews::get(WebViewId id) const {
    auto it = views_.find(id);
    return it == views_.end() ? nullptr : &it->second.view;
}

bool WebViews::request(WebViewId id, std::string url, std::optional<BaseDir> base) {
    WebView* v = get(id);
    if (!v) return false;
    // The whole page is replaced, so a request without a base clears the earlier one.
    v->page = {std::move(url), base};
    ++v->loads;
    return true;
}

bool WebViews::setRequestListener(WebViewId id, RequestListener listener) {
    auto it = views_.find(id);
    if (it == views_.end()) return false;
    it->second.listener = std::move(listener);
    return true;
}

bool WebViews::remove(WebViewId id) { return views_.erase(id) > 0; }

std::vector<const WebView*> WebViews::views() const {
    std::vector<const WebView*> out;
    for (const auto& [id, e] : views_) out.push_back(&e.view);
    return out;
}

bool WebViews::inject(WebViewId id, const WebRequest& request) {
    auto it = views_.find(id);
    if (it == views_.end()) return false;
    RequestListener listener = it->second.listener;  // the listener may remove its own view
    if (listener) errors_.run("web view listener", [&] { listener(request); });
    return true;
}

} // namespace eng
