// The game's executable walks the road of one stage under the driver, from a fresh data folder
// against the local server: start screen, stage list, first card, a real download, stage title.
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
        std::string t = (fs::temp_directory_path() / "road_script_XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

TEST(RoadScript, FromTheStartScreenThroughADownloadToTheStage) {
    test::ServerProcess server;
    Folder dir;
    auto out = dir.path / "out.txt";
    fs::path script = fs::path(PR_SOURCE_DIR) / "tests/game/stagelist/scripts/road.txt";
    std::string cmd = std::string(PR_BIN_DIR) + "/pell_ridge --headless --script '" + script.string() +
                      "' --data-dir '" + (dir.path / "data").string() + "' --server '" + server.url() + "' >'" +
                      out.string() + "' 2>&1";
    int raw = std::system(cmd.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    ASSERT_TRUE(WIFEXITED(raw)) << text.str();
    EXPECT_EQ(WEXITSTATUS(raw), 0) << text.str();
    // The archives came from this server.
    int archives = 0;
    for (const auto& r : server.requests())
        archives += r["path"].get<std::string>().find("gomibako1.zip") != std::string::npos;
    EXPECT_EQ(archives, 2);
}
