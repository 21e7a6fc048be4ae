// The game's executable walks the road of one stage under the driver, from a fresh data folder
// against the local server: start screen, stage list, first card, a real download, stage title.
#include "support/script_run.h"

#include <gtest/gtest.h>

TEST(RoadScript, FromTheStartScreenThroughADownloadToTheStage) {
    const test::ServerScriptRun run("tests/game/stagelist/scripts/road.txt", "road_script");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
    // The archives came from this server.
    int archives = 0;
    for (const auto& r : run.server.requests())
        archives += r["path"].get<std::string>().find("gomibako1.zip") != std::string::npos;
    EXPECT_EQ(archives, 2);
}
