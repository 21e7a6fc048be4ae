/*
 * Plays a stage's script in the real executable and compares the screenshot it leaves with colour
 * samples. The data folder is prepared before the game starts, and the local server lives until
 * the checks are over.
 */
#include "support/ending_script.h"

#include "support/game_run.h"
#include "support/server_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace test {

namespace fs = std::filesystem;

void unlockStoredStages(const fs::path& dataDir, std::size_t first, std::size_t last) {
    std::ifstream in(fs::path(PR_BUILD_RESOURCES) / "JSON" / "stages.json");
    auto stages = nlohmann::ordered_json::parse(in);
    // The range is half open and cut at the catalogue's end: first 2 and last 5 unlock indices 2,
    // 3 and 4, as far as they exist.
    for (std::size_t i = first; i < last && i < stages.size(); ++i) stages.at(i)["unlocked"] = true;
    fs::create_directories(dataDir / "documents");
    std::ofstream(dataDir / "documents" / "stages.json") << stages.dump(2);
}

void expectEndingScript(const std::string& stageId, const std::string& name, const std::vector<ColourSample>& samples,
                        const std::function<void(const fs::path& dataDir)>& prepare) {
    ServerProcess server;
    GameRunFolder folder(stageId + "_script");
    if (prepare) prepare(folder.dataDir());
    const auto script = fs::path(PR_SOURCE_DIR) / "tests/stages" / stageId / "scripts" / (name + ".txt");
    const auto result = folder.run(script, server.url());
    // Checked before the screenshot, so a failed run reports the game's own output.
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const Screenshot img(folder.path() / (name + ".png"));
    ASSERT_TRUE(img.loaded()) << img.error();
    ASSERT_EQ(img.width(), 640);
    expectColours(img, samples);
}

} // namespace test
