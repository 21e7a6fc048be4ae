// The whole game played by the game's executable under the driver, against the local server.
// The first road starts from a fresh data folder and clears every stage in the catalogue's order
// through "next" (downloading each), up to the normal end and the start screen again. The second
// starts from the data the first leaves and plays every other ending from the stage list, the
// last of them opening the TRUE end. The third, from the data the second leaves, replays an
// ending of every stage from the collection.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A road from the data another road left.
test::ServerScriptRun roadFrom(const test::ServerScriptRun& before, const std::string& script, const std::string& name) {
    const fs::path left = before.folder.dataDir();
    return test::ServerScriptRun("tests/game/playthrough/scripts/" + script, name,
                                 [left](const fs::path& data) { fs::copy(left, data, fs::copy_options::recursive); });
}

TEST(Playthrough, EveryStageClearedInOrderThenEveryOtherEndingUpToTheTrueEndThenTheCollection) {
    const test::ServerScriptRun clears("tests/game/playthrough/scripts/all_clears.txt", "playthrough_clears");
    ASSERT_EQ(clears.result.exitCode, 0) << clears.result.output;
    const test::ServerScriptRun rest = roadFrom(clears, "other_endings.txt", "playthrough_endings");
    ASSERT_EQ(rest.result.exitCode, 0) << rest.result.output;
    const test::ServerScriptRun replays = roadFrom(rest, "collection_replays.txt", "playthrough_replays");
    EXPECT_EQ(replays.result.exitCode, 0) << replays.result.output;
}

} // namespace
