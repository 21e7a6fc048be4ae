// The game's executable plays each ending of the street under the driver against the local
// server (the scripts in scripts/, sharing their opening), and each script's screenshot shows
// the pictures of its key moment where that moment puts them.
// The street is a stage of the second group: the run's data folder starts fresh but for the
// stored catalogue with that group open, as three clears of the first leave it.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("halloween", GetParam(), test::openStages(4, 8));
}

// The street zoomed x 1.5 around (280, 822) puts a point (x, y) at (320 + 1.5 (x - 280),
// 568 + 1.5 (y - 822)).
INSTANTIATE_TEST_SUITE_P(
    Street, EndingScript,
    ::testing::Values(
        // 5 s into the clear, zoomed in: the heroine and the mummy burning together.
        test::EndingScriptCase{"clear", {{"2/kareshi_kanojo/kareshi_kanojo_clear4a", 395, 475, 0xff4800}}},
        // 2 s into the zombies' animation, the street at scale 1 again: the zombie, the heroine.
        test::EndingScriptCase{"zombie", {{"skeleton: zombie", 170, 720, 0x80b918}, {"skeleton: kanojo", 440, 750, 0xffafcc}}},
        // 3.7 s into the Dracula ending, zoomed in: Dracula carrying the heroine where she stood.
        test::EndingScriptCase{"dracula", {{"2/kanojo_dorakyura/turesaru1", 395, 415, 0x6a040f}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
