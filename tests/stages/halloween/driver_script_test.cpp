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
// 568 + 1.5 (y - 822)). Each key moment lies in a stretch of a second or more that looks the
// same, as the run's timing may drift by a few frames.
INSTANTIATE_TEST_SUITE_P(
    Street, EndingScript,
    ::testing::Values(
        // 12 s into the clear, zoomed in: the heroine and the burnt mummy bowing his apologies
        // (until 12.8 s), the pumpkin at the left edge.
        test::EndingScriptCase{"clear",
                               {{"2/kanojo/mammy_ni_rousoku_clear6", 275, 475, 0xffafcc},
                                {"2/kareshi_mammy/kareshi_kanojo_clear7a", 560, 475, 0xedede9},
                                {"2/kabocya/kabocya", 20, 540, 0xfb8500}}},
        // 4 s into the zombies' animation, the street at scale 1 again: the zombie, the heroine.
        test::EndingScriptCase{"zombie", {{"skeleton: zombie", 210, 850, 0x80b918}, {"skeleton: kanojo", 480, 870, 0xffafcc}}},
        // 8.5 s into the Dracula ending, at scale 1 again: Dracula and the heroine high above the
        // street, the smashed pumpkin, nobody left where Dracula stood.
        test::EndingScriptCase{"dracula",
                               {{"2/kanojo_dorakyura/turesaru3", 330, 250, 0x6a040f},
                                {"2/kabocya/kabocya_wareta", 50, 830, 0xffb703},
                                {"2/bg/bg where Dracula stood", 440, 850, 0x22223b}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
