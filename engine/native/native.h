// The phone's native side, recorded for a desktop run: alerts, web popups and web views, the
// social-share popup, opening addresses outside the app (printed, never launched), the store
// review prompt, the request to end the app, and the status bar and idle timer switches. The
// host (tests, driver, window) reads this state and answers on the user's behalf; the window
// draws the open ones as panels. Platform queries live in engine/core/platform_info.h.
#pragma once
#include "engine/core/error_route.h"
#include "engine/native/alerts.h"
#include "engine/native/social_share.h"
#include "engine/native/web_views.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Native {
public:
    using Printer = std::function<void(const std::string&)>;

    // print receives the lines a device would show outside the app (default: standard output).
    explicit Native(ErrorRoute& errors, Printer print = {});

    Alerts& alerts() { return alerts_; }
    const Alerts& alerts() const { return alerts_; }
    WebViews& web() { return web_; }
    const WebViews& web() const { return web_; }
    SocialShare& share() { return share_; }
    const SocialShare& share() const { return share_; }

    // Opens an address outside the app: printed and recorded when its scheme can be opened.
    // Returns whether it was opened.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return opened_; }
    // Whether the scheme of url could be opened: http and https by default, others as the
    // host set them with setCanOpenScheme ("twitter", "line"...).
    bool canOpenURL(const std::string& url) const;
    void setCanOpenScheme(const std::string& scheme, bool can);

    void requestStoreReview() { ++storeReviews_; }
    int storeReviewRequests() const { return storeReviews_; }

    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
    bool statusBarHidden() const { return statusBarHidden_; }
    // false: the screen never dims or locks while the app runs.
    void setIdleTimer(bool enabled) { idleTimer_ = enabled; }
    bool idleTimerEnabled() const { return idleTimer_; }

private:
    Alerts alerts_;
    WebViews web_;
    SocialShare share_;
    Printer print_;
    std::map<std::string, bool> schemes_;
    std::vector<std::string> opened_;
    int storeReviews_ = 0;
    bool exitRequested_ = false;
    bool statusBarHidden_ = false;
    bool idleTimer_ = true;
};

// The scheme of an address, lower case ("" when it has none).
std::string urlScheme(const std::string& url);

} // namespace eng
