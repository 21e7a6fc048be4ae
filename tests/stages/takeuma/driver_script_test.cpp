// The game's executable plays each ending of takeuma under the driver against the local server
// (the scripts in scripts/, sharing their opening) from a fresh data folder, and each script's
// screenshot shows the pictures of its key moment where that moment puts them.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("takeuma", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Takeuma, EndingScript,
    ::testing::Values(
        // 13 s: the persimmon thrown, the heroine on stilts over the boyfriend lying under the tree.
        test::EndingScriptCase{"clear",
                               {{"kanojo/clear/clear_8_kougeki", 240, 700, 0xf77f00}, {"kanojo/clear_8", 300, 780, 0xff8fab},
                                {"kareshi/clear_5", 120, 880, 0x4361ee}}},
        // 3 s: the gardener knocked down by his branch, beside his tree on the right screen.
        test::EndingScriptCase{"gardener", {{"eda.json oyaji", 420, 750, 0x6c757d}, {"bg/tree_2", 490, 300, 0x2d6a4f}}},
        // 3 s: the ball's impact over the left screen.
        test::EndingScriptCase{"ball", {{"2/bg", 330, 180, 0xffe5ec}, {"2/bg", 330, 950, 0xffe5ec}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
