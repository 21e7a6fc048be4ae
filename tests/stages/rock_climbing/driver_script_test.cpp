// The game's executable plays endings of rock_climbing under the driver against the local server
// (the scripts in scripts/, sharing their opening), and each script's screenshot shows the
// pictures of its key moment where that moment puts them.
// The cliff is a stage of the fourth group, which a fresh player reaches only by clearing the
// groups before it; the run's data folder starts fresh but for that: the stored catalogue with
// the fourth group unlocked, as those clears leave it.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("rock_climbing", GetParam(), test::openStages(12, 15));
}

INSTANTIATE_TEST_SUITE_P(
    Cliff, EndingScript,
    ::testing::Values(
        // 4 s into the happy end: the heroine and the boyfriend of its skeleton over the sky.
        test::EndingScriptCase{"clear", {{"clearEnding: kanojo", 220, 600, 0xffafcc}, {"clearEnding: kareshi", 420, 600, 0x4361ee}}},
        // 3.5 s into ending 2, the camera at y -2700: the heroine pecked by the flock of four.
        test::EndingScriptCase{"chick", {{"1/kanojo/2_tori_ni_tutukareru", 400, 780, 0xffafcc},
                                         {"1/game_over_kotori_4/tutuku", 590, 560, 0xffb703}}},
        // 2 s into ending 4, the camera at (-500, -400): the heroine on the crumbling stone beside
        // the nest.
        test::EndingScriptCase{"stone", {{"1/kanojo/2_ishi_ni_kiduku", 280, 560, 0xffafcc}, {"1/su2/su2", 470, 600, 0x7f5539}}},
        // 8 s into ending 3: the close-up of the rope about to tear, over the sky.
        test::EndingScriptCase{"ladder", {{"3/2_nawa_chigiresou", 320, 568, 0xb7b7a4}, {"1/bg_sora", 60, 300, 0xcde7f7}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
