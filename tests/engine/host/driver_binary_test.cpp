// The game's executable under the driver: its exit status and message for a passing, a failing
// and a malformed script, and its refusal of a bad command line.
#include "engine/render/test_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun runGame(const render_test::TempFolder& dir, const std::string& script, const std::string& extra = "") {
    auto file = dir.path() / "script.txt", out = dir.path() / "out.txt";
    std::ofstream(file) << script;
    std::string cmd = std::string(PR_BIN_DIR) + "/pell_ridge --headless --script '" + file.string() +
                      "' --resources '" + std::string(PR_BUILD_RESOURCES) + "' --data-dir '" +
                      (dir.path() / "data").string() + "' " + extra + " >'" + out.string() + "' 2>&1";
    int raw = std::system(cmd.c_str());
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, s.str()};
}

}  // namespace

TEST(DriverBinary, ExitStatusTellsHowTheScriptWent) {
    render_test::TempFolder dir;
    auto shot = dir.path() / "shot.png";
    GameRun ok = runGame(dir, "# the start screen\nwait 1000\nscreenshot " + shot.string() + "\n");
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_TRUE(std::filesystem::exists(shot));

    GameRun failed = runGame(dir, "wait 10\n\nexpect text ようこそ\nwait 10\n");
    EXPECT_EQ(failed.status, 1) << failed.output;
    EXPECT_NE(failed.output.find("line 3"), std::string::npos) << failed.output;
    EXPECT_NE(failed.output.find("ようこそ"), std::string::npos) << failed.output;

    GameRun malformed = runGame(dir, "wait 10\njump 3\n");
    EXPECT_EQ(malformed.status, 2) << malformed.output;
    EXPECT_NE(malformed.output.find("line 2"), std::string::npos) << malformed.output;

    EXPECT_EQ(runGame(dir, "wait 1\n", "--ads sometimes").status, 2);
    EXPECT_EQ(runGame(dir, "wait 1\n", "--frobnicate").status, 2);
}
