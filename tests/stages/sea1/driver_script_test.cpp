// The game's executable plays each ending of sea1 under the driver against the local server
// (the scripts in scripts/, sharing their opening), and each script's screenshot shows the
// pictures of its key moment where that moment puts them.
// The beach is a stage of the second group, which a fresh player reaches only by clearing three
// stages of the first; the run's data folder starts fresh but for that: the stored catalogue
// with the second group open, as those clears leave it.
#include "support/game_run.h"
#include "support/screenshot_samples.h"
#include "support/server_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ScriptCase {
    const char* name;  // scripts/<name>.txt writes <name>.png
    std::vector<test::ColourSample> samples;
};

// The build's catalogue with the second group (stages 5 to 8) open, in the data folder.
void openSecondGroup(const fs::path& dataDir) {
    std::ifstream in(fs::path(PR_BUILD_RESOURCES) / "JSON" / "stages.json");
    auto stages = nlohmann::ordered_json::parse(in);
    for (std::size_t i = 4; i < 8; ++i) stages.at(i)["unlocked"] = true;
    fs::create_directories(dataDir / "documents");
    std::ofstream(dataDir / "documents" / "stages.json") << stages.dump(2);
}

class EndingScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    const auto& c = GetParam();
    test::ServerProcess server;
    test::GameRunFolder folder("sea1_script");
    openSecondGroup(folder.dataDir());
    const auto script = fs::path(PR_SOURCE_DIR) / "tests/stages/sea1/scripts" / (std::string(c.name) + ".txt");
    const auto result = folder.run(script, server.url());
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const test::Screenshot img(folder.path() / (std::string(c.name) + ".png"));
    ASSERT_TRUE(img.loaded()) << img.error();
    ASSERT_EQ(img.width(), 640);
    test::expectColours(img, c.samples);
}

INSTANTIATE_TEST_SUITE_P(
    Sea1, EndingScript,
    ::testing::Values(
        // 10 s: the beauty on the beach, the hooked boyfriend dragged home past her.
        ScriptCase{"clear", {{"1/bijo/clear", 130, 600, 0xe0aaff}, {"1/kare_kano/kaeru", 500, 620, 0xcdb4db}}},
        // 39 s: the heroine apologising in the sea, the old man raging beside her.
        ScriptCase{"miss", {{"1/kanojo/ayamaru_umi", 150, 650, 0xffafcc}, {"1/kaminari/ozisan_okoru", 450, 500, 0xf8961e}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
