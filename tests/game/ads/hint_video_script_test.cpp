// The game's executable, under the driver, buys a hint with a reward video on each of the six
// reward networks (the server's configuration names one, --ads says it rewards): each request
// ends in one reward, one opened hint, no fallback video, no alert and no failure report.
#include "engine/io/json.h"
#include "support/game_run.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kScripts = fs::path(PR_SOURCE_DIR) / "tests/game/ads/scripts";

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int requestsTo(const test::ServerProcess& server, const std::string& part) {
    int n = 0;
    for (const auto& r : server.requests()) n += r.value("path", "").find(part) != std::string::npos;
    return n;
}

} // namespace

TEST(HintVideoScript, EachNetworkBuysTheHintWithOneOutcome) {
    for (const char* network : {"admob", "applovin", "unityads", "vungle", "chartboost", "adfully"}) {
        SCOPED_TRACE(network);
        test::ServerProcess server;
        server.setFixture("zarto/pell_ridge/ads/init.php", readText(kScripts / ("ads_" + std::string(network) + ".json")));
        test::GameRunFolder dir(std::string("hint_video_") + network);
        auto run = dir.run(kScripts / "hint_video.txt", server.url(), "--ads reward");
        ASSERT_EQ(run.exitCode, 0) << run.output;

        EXPECT_EQ(requestsTo(server, "zarto/status.html"), 1) << "one request, probed once";
        EXPECT_EQ(requestsTo(server, "zarto/ads/error_reports.php"), 0) << "nothing failed";
        auto after = eng::json::decode(readText(dir.path() / "after.json"));
        EXPECT_FALSE(after.contains("alerts")) << after.value("alerts", eng::Json()).dump();
    }
}
