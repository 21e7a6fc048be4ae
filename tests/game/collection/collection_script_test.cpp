// The game's executable, under the driver, opens the collection from the stage list, shows a
// missing ending's popup, turns a page and goes back.
#include "support/game_run.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(CollectionScript, InFromTheStageListAndBack) {
    test::ServerProcess server;
    test::GameRunFolder dir("collection_script");
    const auto run = dir.run(fs::path(PR_SOURCE_DIR) / "tests/game/collection/scripts/collection.txt", server.url());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
