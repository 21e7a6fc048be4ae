// The game's executable plays each ending of the park under the driver against the local
// server (the scripts in scripts/, sharing their opening), and each script's screenshot shows
// the pictures of its key moment where that moment puts them.
// The park is a stage of the third group: the run's data folder starts fresh but for the
// stored catalogue with that group open, as two cleared groups leave it.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("ribbon", GetParam(), test::openStages(8, 12));
}

INSTANTIATE_TEST_SUITE_P(
    Park, EndingScript,
    ::testing::Values(
        // 2 s into the clear, the view on the left screen: the ending's boss where the sleeping
        // one lay, the park's ground where the big tree stood.
        test::EndingScriptCase{"clear",
                               {{"ribbon: boss", 450, 940, 0x6d597a}, {"2/tree gone: 2/bg/bg_jimen", 380, 250, 0xb7e4c7}}},
        // 1 s into the boss dog's ending, the view at -110: the ending's boss and the heroine.
        test::EndingScriptCase{"boss", {{"skeleton: boss", 340, 870, 0x5a189a}, {"skeleton: kanojo", 590, 920, 0xffafcc}}},
        // 2 s into the bees' ending: the swarm where the hive hung, the heroine below.
        test::EndingScriptCase{"hati", {{"hati: hati", 430, 350, 0xffd60a}, {"hati: kanojo", 360, 920, 0xffafcc}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
