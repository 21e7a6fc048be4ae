// The game's executable, under the driver, opens the collection from the stage list, shows a
// missing ending's popup, turns a page and goes back.
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(CollectionScript, InFromTheStageListAndBack) {
    test::ServerProcess server;
    std::string t = (fs::temp_directory_path() / "collection_script_XXXXXX").string();
    const fs::path dir = ::mkdtemp(t.data());
    const auto out = dir / "out.txt";
    const fs::path script = fs::path(PR_SOURCE_DIR) / "tests/game/collection/scripts/collection.txt";
    const std::string cmd = std::string(PR_BIN_DIR) + "/pell_ridge --headless --script '" + script.string() +
                            "' --data-dir '" + (dir / "data").string() + "' --server '" + server.url() + "' >'" +
                            out.string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    std::error_code ec;
    fs::remove_all(dir, ec);
    ASSERT_TRUE(WIFEXITED(raw)) << text.str();
    EXPECT_EQ(WEXITSTATUS(raw), 0) << text.str();
}
