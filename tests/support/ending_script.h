// One ending's driver script of a stage (tests/stages/<stage>/scripts/<name>.txt), played by the
// game's executable against a local server from a fresh data folder (prepared first where the
// stage needs it), and the screenshot it writes (<name>.png) checked at its colour samples.
#pragma once
#include "support/screenshot_samples.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test {

// The build's catalogue stored in dataDir with the stages first to last - 1 (indices) unlocked,
// as clearing the groups before them leaves it.
void unlockStoredStages(const std::filesystem::path& dataDir, std::size_t first, std::size_t last);

void expectEndingScript(const std::string& stageId, const std::string& name, const std::vector<ColourSample>& samples,
                        const std::function<void(const std::filesystem::path& dataDir)>& prepare = {});

} // namespace test
