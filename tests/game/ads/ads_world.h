// A test world for the ad layer: the local server (its ad configuration swappable), a fresh app
// against it, and a record of every event the layer passes on to the app.
#pragma once
#include "game/plugin/ads/ads.h"
#include "game/plugin/ads/interstitial.h"
#include "game/plugin/ads/webview_ads.h"
#include "support/server_process.h"
#include "support/test_host.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace adtest {

inline const char* kInitPath = "zarto/pell_ridge/ads/init.php";

// A slot's place for show: its corner and size, and "return_obj" when asked.
inline game::AdOption place(double x, double y, double w, double h, bool returnObj = false) {
    game::AdOption o;
    o.values = {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
    if (returnObj) o.values["return_obj"] = true;
    return o;
}

struct AdsWorld {
    explicit AdsWorld(bool withServer = true) {
        if (withServer) server = std::make_unique<test::ServerProcess>();
        test::TestHostOptions options;
        if (server) options.serverAddress = server->url();
        host = std::make_unique<test::TestHost>(options);
        ads().addEventListener([this](const eng::Event& e) { events.push_back(e); });
        host->app().random.seed(1);
    }

    game::Ads& ads() { return host->app().ads(); }
    eng::SdkSet& sdks() { return host->app().sdks; }
    eng::Alerts& alerts() { return host->platform().native().alerts(); }
    eng::WebViews& web() { return host->platform().native().web(); }
    const eng::WebView* view(const std::string& slot) {
        auto id = ads().webviewAds().view(slot);
        return id ? web().get(*id) : nullptr;
    }

    // Serves body as the configuration, asks for it and waits for the answer.
    bool configure(const std::string& body) {
        server->setFixture(kInitPath, body);
        ads().init();
        return host->advanceUntil([this] { return ads().isInitialized(); }, 5000);
    }

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }
    // The latest event of a name (one must have come).
    const eng::Event& last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return *it;
        throw std::runtime_error("no event " + name);
    }
    std::vector<nlohmann::json> requestsTo(const std::string& path) const {
        std::vector<nlohmann::json> out;
        for (auto& r : server->requests())
            if (r["path"] == "/" + path) out.push_back(r);
        return out;
    }
    // Runs until the server has logged n requests to path (or time runs out).
    bool waitForRequests(const std::string& path, std::size_t n, double ms = 5000) {
        return host->advanceUntil([&] { return requestsTo(path).size() >= n; }, ms);
    }

    std::unique_ptr<test::ServerProcess> server;
    std::unique_ptr<test::TestHost> host;
    std::vector<eng::Event> events;
};

} // namespace adtest
