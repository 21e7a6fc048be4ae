// A test world for remote popups: the local server with its popup fixtures (pictures served from
// the build's server root), a fresh app against it, and the "remote_popup" events heard.
#pragma once
#include "engine/display/shapes.h"
#include "engine/host/display_query.h"
#include "game/app.h"
#include "game/modu/remote_popup.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/ads/interstitial.h"
#include "support/server_process.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace popup_test {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline const std::string kFixtures = "zarto/pell_ridge/remote_popup/";

struct PopupWorld {
    explicit PopupWorld(bool withServer = true) {
        if (withServer) server = std::make_unique<test::ServerProcess>();
        test::TestHostOptions options;
        if (server) options.serverAddress = server->url();
        host = std::make_unique<test::TestHost>(options);
        host->platform().bus().addEventListener("remote_popup", [this](const eng::Event& e) {
            phases.push_back(e["phase"].get<std::string>());
        });
        baseListeners = host->engine().frameListenerCount();
    }

    game::App& app() { return host->app(); }
    game::Ads& ads() { return app().ads(); }
    eng::WebViews& web() { return host->platform().native().web(); }
    // The address of a fixture of the popup folder, or of any path.
    std::string address(const std::string& name) const { return server->url() + kFixtures + name; }
    std::string origin() const { return server->url().substr(0, server->url().size() - 1); }

    // Exactly one more frame.
    void frame() {
        const auto f = host->engine().frame();
        host->advanceUntil([&] { return host->engine().frame() > f; }, 100);
    }
    bool shown() { return !phases.empty() && phases.front() == "showed"; }
    bool waitShown(double ms = 10000) {
        return host->advanceUntil([this] { return shown(); }, ms);
    }

    // Requests logged by the server whose path ends with suffix.
    std::vector<nlohmann::json> requestsTo(const std::string& suffix) const {
        std::vector<nlohmann::json> found;
        for (auto& r : server->requests()) {
            const std::string path = r.value("path", "");
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(r);
        }
        return found;
    }

    // The visible rectangle whose content bounds start at (x, y), or null.
    const eng::Rect* rectAt(double x, double y) {
        const eng::Rect* found = nullptr;
        for (const auto& v : eng::visibleObjects(*host->engine().root()))
            if (auto* r = dynamic_cast<const eng::Rect*>(v.object); r && v.shown.xMin == x && v.shown.yMin == y) found = r;
        return found;
    }

    // No popup left, its frame step stopped, every advert hide given back.
    void expectAllGone() {
        EXPECT_EQ(game::openRemotePopups(), 0u);
        EXPECT_EQ(host->engine().frameListenerCount(), baseListeners);
        EXPECT_EQ(ads().hideCounter(), 0);
    }

    std::unique_ptr<test::ServerProcess> server;
    std::unique_ptr<test::TestHost> host;
    std::vector<std::string> phases;
    std::size_t baseListeners = 0;
};

} // namespace popup_test
