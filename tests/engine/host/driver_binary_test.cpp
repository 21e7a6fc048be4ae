// The game's executable under the driver: its exit status and message for a passing, a failing
// and a malformed script, and its refusal of a bad command line.
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

test::GameRunResult runGame(const test::GameRunFolder& dir, const std::string& script, const std::string& extra = "") {
    return dir.runText(script, "", "--resources '" + std::string(PR_BUILD_RESOURCES) + "' " + extra);
}

}  // namespace

TEST(DriverBinary, ExitStatusTellsHowTheScriptWent) {
    test::GameRunFolder dir("driver_binary");
    auto shot = dir.path() / "shot.png";
    auto ok = runGame(dir, "# the start screen\nwait 1000\nscreenshot " + shot.string() + "\n");
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_TRUE(std::filesystem::exists(shot));

    auto failed = runGame(dir, "wait 10\n\nexpect text ようこそ\nwait 10\n");
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
    EXPECT_NE(failed.output.find("line 3"), std::string::npos) << failed.output;
    EXPECT_NE(failed.output.find("ようこそ"), std::string::npos) << failed.output;

    auto malformed = runGame(dir, "wait 10\njump 3\n");
    EXPECT_EQ(malformed.exitCode, 2) << malformed.output;
    EXPECT_NE(malformed.output.find("line 2"), std::string::npos) << malformed.output;

    EXPECT_EQ(runGame(dir, "wait 1\n", "--ads sometimes").exitCode, 2);
    EXPECT_EQ(runGame(dir, "wait 1\n", "--frobnicate").exitCode, 2);
}

// The stage list's characters hop at random heights and times: one seed, one play.
TEST(DriverBinary, ASeedMakesARunRepeatable) {
    test::GameRunFolder dir("driver_seed");
    auto dumpAfter = [&](const std::string& seed, const std::string& name) {
        const auto file = dir.path() / name;
        auto run = runGame(dir, "wait 1500\ntap-image ui/start/start.png\nwait 7000\ndump " + file.string() + "\n",
                           "--seed " + seed);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    };
    const std::string first = dumpAfter("12", "a.json");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(dumpAfter("12", "b.json"), first);

    for (const char* bad : {"x", "-1", "12x", "4294967296"}) EXPECT_EQ(runGame(dir, "wait 1\n", std::string("--seed ") + bad).exitCode, 2) << bad;
}
