// The game's executable plays each ending of the terrace under the driver against the local
// server (the scripts in scripts/, sharing their opening), and each script's screenshot shows
// the pictures of its key moment where the camera of that moment puts them.
// The terrace is a stage of the third group, which a fresh player reaches only by clearing two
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

// The build's catalogue with the terrace's group (stages 9 to 12) unlocked, in the data folder.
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
    const test::ServerScriptRun run("tests/stages/openterrace/scripts/" + std::string(c.name) + ".txt",
                                    "terrace_script", unlockThirdGroup);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    const test::Screenshot img(run.folder.path() / (std::string(c.name) + ".png"));
    ASSERT_TRUE(img.loaded()) << img.error();
    ASSERT_EQ(img.width(), 640);
    test::expectColours(img, c.samples);
}

INSTANTIATE_TEST_SUITE_P(
    Terrace, EndingScript,
    ::testing::Values(
        // 4 s: the view at (-100, -1136); the heroine crying at the stairs' foot, the diners in
        // front worried.
        ScriptCase{"stairs",
                   {{"1/kanojo/kaidan_5a", 130, 744, 0xff8fab}, {"1/temae_mobu/sinnpai_temae_mobu", 520, 900, 0x52796f}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
