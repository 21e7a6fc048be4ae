// Native web popups and web views, recorded: rectangles that would show a page, with the address
// they were asked to load. Nothing is fetched or rendered here; the host draws them as panels
// showing the address, and tests or the driver inject the page's requests (a link the user
// followed) that the app's listeners then handle.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/core/error_route.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A request the page makes: type "link" for a followed link (others: "form", "other"...).
struct WebRequest {
    std::string type;
    std::string url;
};

// The page a view or popup was asked to show; base is set when the address is a file name.
struct WebPage {
    std::string url;
    std::optional<BaseDir> base;
};

using WebViewId = int;

// A web view, placed by its centre in content units. The app may move, size, fade and hide it.
struct WebView {
    WebViewId id = 0;
    double x = 0, y = 0, width = 0, height = 0;
    double alpha = 1.0;
    bool isVisible = true;
    bool noBackground = false;  // a transparent page background
    WebPage page;
    int loads = 0;  // how many times a page was requested
};

// The one web popup, placed by its top-left corner.
struct WebPopup {
    double x = 0, y = 0, width = 0, height = 0;
    WebPage page;
    bool hasBackground = true;
};

class WebViews {
public:
    using RequestListener = std::function<void(const WebRequest&)>;
    // A popup's listener answers whether the popup stays open.
    using PopupListener = std::function<bool(const WebRequest&)>;

    explicit WebViews(ErrorRoute& errors) : errors_(errors) {}

    // Web popup: a second show replaces the first.
    void showWebPopup(const WebPopup& popup, PopupListener listener = {});
    bool cancelWebPopup();  // false when none is open
    const WebPopup* webPopup() const { return popup_ ? &*popup_ : nullptr; }
    // Delivers a request of the popup's page; false when no popup is open.
    bool injectPopupRequest(const WebRequest& request);

    // Web views. get() gives none once the view is removed.
    WebViewId create(double x, double y, double width, double height, bool noBackground = false);
    WebView* get(WebViewId id);
    const WebView* get(WebViewId id) const;
    bool request(WebViewId id, std::string url, std::optional<BaseDir> base = std::nullopt);
    bool setRequestListener(WebViewId id, RequestListener listener);
    bool remove(WebViewId id);
    // Open views in creation order (later ones lie above earlier ones).
    std::vector<const WebView*> views() const;

    // Delivers a request of a view's page to its listener; false for a removed view.
    bool inject(WebViewId id, const WebRequest& request);
    bool injectLink(WebViewId id, const std::string& url) { return inject(id, {"link", url}); }

private:
    struct Entry {
        WebView view;
        RequestListener listener;
    };

    ErrorRoute& errors_;
    std::optional<WebPopup> popup_;
    PopupListener popupListener_;
    std::map<WebViewId, Entry> views_;
    WebViewId nextId_ = 1;
};

} // namespace eng
