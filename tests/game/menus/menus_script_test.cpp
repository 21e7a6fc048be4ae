// The game's executable opens the cross-promotion screen from the stage list under the driver,
// with the shell's real wiring behind it, and closes it again.
#include "support/game_run.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(MenusScript, TheCrossPromotionScreenOpensOverTheStageListAndCloses) {
    test::ServerProcess server;
    test::GameRunFolder dir("menus_script");
    const auto run = dir.run(fs::path(PR_SOURCE_DIR) / "tests/game/menus/scripts/cross_promotion.txt", server.url());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

} // namespace
