// The game's executable opens the cross-promotion screen from the stage list under the driver,
// with the shell's real wiring behind it, and closes it again.
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        std::string t = (fs::temp_directory_path() / "menus_script_XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(MenusScript, TheCrossPromotionScreenOpensOverTheStageListAndCloses) {
    test::ServerProcess server;
    Folder dir;
    auto out = dir.path / "out.txt";
    fs::path script = fs::path(PR_SOURCE_DIR) / "tests/game/menus/scripts/cross_promotion.txt";
    std::string cmd = std::string(PR_BIN_DIR) + "/pell_ridge --headless --script '" + script.string() +
                      "' --data-dir '" + (dir.path / "data").string() + "' --server '" + server.url() + "' >'" +
                      out.string() + "' 2>&1";
    int raw = std::system(cmd.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    ASSERT_TRUE(WIFEXITED(raw)) << text.str();
    EXPECT_EQ(WEXITSTATUS(raw), 0) << text.str();
}

} // namespace
