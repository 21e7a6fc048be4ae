// The game's executable plays each ending of takeuma under the driver against the local server
// (the scripts in scripts/, sharing their opening) from a fresh data folder, and each script's
// screenshot shows the pictures of its key moment where that moment puts them.
#include "support/ending_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScriptCase {
    const char* name;  // scripts/<name>.txt writes <name>.png
    std::vector<test::ColourSample> samples;
};

class EndingScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    const auto& c = GetParam();
    test::expectEndingScript("takeuma", c.name, c.samples);
}

INSTANTIATE_TEST_SUITE_P(
    Takeuma, EndingScript,
    ::testing::Values(
        // 13 s: the persimmon thrown, the heroine on stilts over the boyfriend lying under the tree.
        ScriptCase{"clear",
                   {{"kanojo/clear/clear_8_kougeki", 240, 700, 0xf77f00}, {"kanojo/clear_8", 300, 780, 0xff8fab},
                    {"kareshi/clear_5", 120, 880, 0x4361ee}}},
        // 3 s: the gardener knocked down by his branch, beside his tree on the right screen.
        ScriptCase{"gardener", {{"eda.json oyaji", 420, 750, 0x6c757d}, {"bg/tree_2", 490, 300, 0x2d6a4f}}},
        // 3 s: the ball's impact over the left screen.
        ScriptCase{"ball", {{"2/bg", 330, 180, 0xffe5ec}, {"2/bg", 330, 950, 0xffe5ec}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
