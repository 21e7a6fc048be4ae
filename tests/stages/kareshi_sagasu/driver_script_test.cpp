// The game's executable plays each ending of the house under the driver against the local
// server (the scripts in scripts/, sharing their opening), and each script's screenshot shows
// the pictures of its key moment where the camera of that moment puts them.
// The house is a stage of the third group, which a fresh player reaches only by clearing two
// groups before it; the run's data folder starts fresh but for that: the stored catalogue with
// the third group unlocked, as two cleared groups leave it.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("kareshi_sagasu", GetParam(), test::openStages(8, 12));
}

INSTANTIATE_TEST_SUITE_P(
    House, EndingScript,
    ::testing::Values(
        // 3.3 s: the view on the top screen, the burst over the boyfriend on his rope.
        test::EndingScriptCase{"clear", {{"ending: burst", 400, 330, 0xffd60a}, {"ending: kareshi", 350, 700, 0x4361ee}}},
        // 6 s: the neighbour's room zoomed 1.4 on (390, 400) and risen 300: the neighbour.
        test::EndingScriptCase{"floor", {{"kanojo_ochiru_gunpe: gunpe", 420, 700, 0x2a9d8f}, {"the black room", 560, 200, 0x000000}}},
        // 7.7 s: the fallen wall, the residents in the gap, the heroine apologising.
        test::EndingScriptCase{"wall",
                               {{"1/bg_1_taoreru_3", 600, 150, 0xc49a6c}, {"1/juunin_tati/normal", 170, 528, 0x6a994e},
                                {"1/konojo/ayamaru", 380, 700, 0xffafcc}}},
        // 8.5 s: the roof fallen in, the last star over the ragged heroine.
        test::EndingScriptCase{"pillar",
                               {{"common/parman_hoshi/parman_5", 380, 520, 0xffd60a}, {"1/konojo/boroboro", 380, 720, 0xffafcc}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
