#include "tools/server/endpoints.h"

namespace server {

namespace {

constexpr std::string_view kJson = "application/json; charset=utf-8";
constexpr std::string_view kHtml = "text/html; charset=utf-8";

}  // namespace

const std::vector<Endpoint>& endpoints() {
    static const std::vector<Endpoint> table = {
        // Unhandled script errors of the game.
        {"zarto/pell_ridge/error_reports.php", "POST",
         {"message", "stackTrace", "prevScene", "currentScene", "appVersion", "platform"}, kJson},
        // Ad configuration; "dpi" comes from Android only.
        {"zarto/pell_ridge/ads/init.php", "POST",
         {"platform", "language", "height", "platformVer", "uid", "ver", "login_num", "game_language"}, kJson},
        // Push registration; "id" only once the device has one.
        {"zarto/pell_ridge/push/init.php", "POST", {"platform", "language", "app_ver"}, kJson},
        // Reward-video failure reports, at the server's root.
        {"zarto/ads/error_reports.php", "POST", {"appName", "version", "os", "provider", "eventJson"}, kJson},
        // Links of web-view adverts that post back ("url_request=1").
        {"zarto/ads/request.php", "POST", {"platform", "height", "language"}, kJson},
        // Reachability probe before a reward video.
        {"zarto/status.html", "GET", {}, kHtml},
        // Cross-promotion list shown in a web view.
        {"zarto/jisha_kaiyu/get.php", "GET", {"id", "platform"}, kHtml},
        // Pages opened outside the game or in its web views.
        {"zarto/pell_ridge/store.php", "GET", {}, kHtml},
        {"zarto/pell_ridge/review.php", "GET", {}, kHtml},
        {"zarto/pell_ridge/twitter.php", "GET", {}, kHtml},
        {"zarto/pell_ridge/line.php", "GET", {}, kHtml},
        {"zarto/pell_ridge/enquete/form.html", "GET", {}, kHtml},
    };
    return table;
}

const Endpoint* findEndpoint(std::string_view key) {
    for (const Endpoint& e : endpoints()) {
        if (e.key == key) return &e;
    }
    return nullptr;
}

}  // namespace server
