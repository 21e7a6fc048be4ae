// The game's executable plays each ending of the department store under the driver against the
// local server (the scripts in scripts/, sharing their opening), and each script's screenshot
// shows the pictures of its key moment where that moment puts them.
// The store is a stage of the second group: the run's data folder starts fresh but for the
// stored catalogue with that group open, as a cleared first group leaves it.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("depart", GetParam(), test::openStages(4, 8));
}

INSTANTIATE_TEST_SUITE_P(
    Store, EndingScript,
    ::testing::Values(
        // 4 s into the clear, the first floor zoomed 1.2 at x -100 and its view at -50: the
        // boyfriend worn out on his stand, the heroine who found him, the chubby man beside him.
        test::EndingScriptCase{"clear",
                               {{"1f/kareshi: down", 272, 518, 0xa2d2ff},
                                {"1f/kanojo: clear_hakken", 512, 700, 0xffafcc},
                                {"1f/odebu: hakken", 176, 950, 0xf4a261}}},
        // 3 s into the aunt's ending, zoomed 1.3 at x -100: the aunt and the startled heroine.
        test::EndingScriptCase{"curtain", {{"1f/mama: obatyan_1", 381, 669, 0xc77dff}, {"1f/kanojo: 3rd_4_bikkuri", 238, 990, 0xffafcc}}},
        // 3.5 s into the fan's ending, zoomed 1.3: the fan on high, the boyfriend in its wind.
        test::EndingScriptCase{"fan", {{"1f/senpuki: on_2", 572, 902, 0x4cc9f0}, {"1f/kareshi: senpuki", 468, 562, 0xa2d2ff}}},
        // 12.5 s into the snack's ending, zoomed 1.4 at x -260: the chubby man, the scorch on
        // the heroine, the heroine below it.
        test::EndingScriptCase{"gekikara",
                               {{"3f/odebu: 7_hiwohuku", 398, 569, 0xf4a261},
                                {"3f/kanojo_koge", 160, 780, 0x3d405b},
                                {"3f/kanojo: 5_kogeru", 160, 840, 0xffafcc}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
