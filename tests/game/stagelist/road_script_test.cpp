// The game's executable walks the road of one stage under the driver, from a fresh data folder
// against the local server: start screen, stage list, first card, a real download, stage title.
#include "support/game_run.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(RoadScript, FromTheStartScreenThroughADownloadToTheStage) {
    test::ServerProcess server;
    test::GameRunFolder dir("road_script");
    const auto run = dir.run(fs::path(PR_SOURCE_DIR) / "tests/game/stagelist/scripts/road.txt", server.url());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The archives came from this server.
    int archives = 0;
    for (const auto& r : server.requests())
        archives += r["path"].get<std::string>().find("gomibako1.zip") != std::string::npos;
    EXPECT_EQ(archives, 2);
}
