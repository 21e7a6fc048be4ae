// A driver script of the source tree played by the game's executable against a local server of
// its own, in a run folder of its own. For the tests that walk roads of the whole game; the run
// ends inside the constructor, the server stays up for the test to read its log.
#pragma once
#include "support/game_run.h"
#include "support/server_process.h"

#include <filesystem>
#include <functional>
#include <string>

namespace test {

// What a run's data folder holds before the game starts (nothing: a fresh one).
using PrepareData = std::function<void(const std::filesystem::path& dataDir)>;

// One finished run of a script (a path inside the source tree).
struct ServerScriptRun {
    ServerScriptRun(const std::filesystem::path& script, const std::string& folderPrefix, PrepareData prepare = {});

    ServerProcess server;
    GameRunFolder folder;
    GameRunResult result;
};

} // namespace test
