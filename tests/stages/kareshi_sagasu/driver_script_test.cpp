// The game's executable plays each ending of the house under the driver against the local
// server (the scripts in scripts/, sharing their opening), and each script's screenshot shows
// the pictures of its key moment where the camera of that moment puts them.
// The house is a stage of the third group, which a fresh player reaches only by clearing two
// groups before it; the run's data folder starts fresh but for that: the stored catalogue with
// the third group unlocked, as two cleared groups leave it.
#include "support/screenshot_samples.h"
#include "support/script_run.h"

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

// The build's catalogue with the house's group (stages 9 to 12) unlocked, in the data folder.
void unlockThirdGroup(const fs::path& dataDir) {
    std::ifstream in(fs::path(PR_BUILD_RESOURCES) / "JSON" / "stages.json");
    auto stages = nlohmann::ordered_json::parse(in);
    for (std::size_t i = 8; i < 12; ++i) stages.at(i)["unlocked"] = true;
    fs::create_directories(dataDir / "documents");
    std::ofstream(dataDir / "documents" / "stages.json") << stages.dump(2);
}

class EndingScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    const auto& c = GetParam();
    const test::ServerScriptRun run("tests/stages/kareshi_sagasu/scripts/" + std::string(c.name) + ".txt",
                                    "kareshi_script", unlockThirdGroup);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    const test::Screenshot img(run.folder.path() / (std::string(c.name) + ".png"));
    ASSERT_TRUE(img.loaded()) << img.error();
    ASSERT_EQ(img.width(), 640);
    test::expectColours(img, c.samples);
}

INSTANTIATE_TEST_SUITE_P(
    House, EndingScript,
    ::testing::Values(
        // 3.3 s: the view on the top screen, the burst over the boyfriend on his rope.
        ScriptCase{"clear", {{"ending: burst", 400, 330, 0xffd60a}, {"ending: kareshi", 350, 700, 0x4361ee}}},
        // 6 s: the neighbour's room zoomed 1.4 on (390, 400) and risen 300: the neighbour.
        ScriptCase{"floor", {{"kanojo_ochiru_gunpe: gunpe", 420, 700, 0x2a9d8f}, {"the black room", 560, 200, 0x000000}}},
        // 7.7 s: the fallen wall, the residents in the gap, the heroine apologising.
        ScriptCase{"wall",
                   {{"1/bg_1_taoreru_3", 600, 150, 0xc49a6c}, {"1/juunin_tati/normal", 170, 528, 0x6a994e},
                    {"1/konojo/ayamaru", 380, 700, 0xffafcc}}},
        // 8.5 s: the roof fallen in, the last star over the ragged heroine.
        ScriptCase{"pillar",
                   {{"common/parman_hoshi/parman_5", 380, 520, 0xffd60a}, {"1/konojo/boroboro", 380, 720, 0xffafcc}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
