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

void expectEndingScript(const std::string& stageId, const std::string& name, const std::vector<ColourSample>& samples,
                        const std::function<void(const std::filesystem::path& dataDir)>& prepare = {});

} // namespace test
