// A driver script of the source tree played by the game's executable against a local server of
// its own, in a run folder of its own. For the tests that walk roads of the whole game; the run
// ends inside the constructor, the server stays up for the test to read its log.
#pragma once
#include "support/game_run.h"
#include "support/screenshot_samples.h"
#include "support/server_process.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace test {

// What a run's data folder holds before the game starts (nothing: a fresh one).
using PrepareData = std::function<void(const std::filesystem::path& dataDir)>;

// The build's catalogue with the stages from index `from` up to `to` (excluded) open, stored in
// the data folder: a fresh player but for a later group, as the clears before it leave it.
PrepareData openStages(std::size_t from, std::size_t to);

// One finished run of a script (a path inside the source tree).
struct ServerScriptRun {
    ServerScriptRun(const std::filesystem::path& script, const std::string& folderPrefix, PrepareData prepare = {});

    ServerProcess server;
    GameRunFolder folder;
    GameRunResult result;
};

// One ending's script of a stage: tests/stages/<stage>/scripts/<name>.txt, whose screenshot
// <name>.png shows the samples.
struct EndingScriptCase {
    const char* name;
    std::vector<ColourSample> samples;
};
inline void PrintTo(const EndingScriptCase& c, std::ostream* os) { *os << c.name; }
// Plays it from a data folder that prepare readies, and expects a clean exit and the samples.
void expectEndingScript(const std::string& stage, const EndingScriptCase& c, PrepareData prepare = {});

} // namespace test
