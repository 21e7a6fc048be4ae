// The game's executable plays each ending of the park under the driver against the local server
// (the scripts in scripts/, sharing their opening), and each script's screenshot shows the
// pictures of its key moment where that moment's view and zoom put them.
// The park is a stage of the third group, which a fresh player reaches only by clearing two
// groups before it; the run's data folder starts fresh but for that: the stored catalogue with
// the third group unlocked, as two cleared groups leave it.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("park", GetParam(), test::openStages(8, 12));
}

// A screen point is 1.3 (or 1.2) times the content point plus the zoom's x and the view's offset.
INSTANTIATE_TEST_SUITE_P(
    Park, EndingScript,
    ::testing::Values(
        // 17.1 s after the third balloon, in the sky: the mascot's body holding on, his head
        // flown up off it.
        test::EndingScriptCase{"clear", {{"2/kigurumi/kigurumi_balloon/kigurumi_balloon_7_karada", 230, 500, 0xfcbf49},
                                         {"2/kigurumi/kigurumi_balloon/kigurumi_balloon_7_atama", 230, 120, 0xe85d04}}},
        // 5.6 s, zoomed 1.3 at x -200, the view at -550: the boy crying, the heroine bowing low.
        test::EndingScriptCase{"boy", {{"2/boy/gameover_boy_2", 355, 494, 0x48cae4}, {"2/kanojo/2_dogeza_a", 147, 988, 0xfb6f92}}},
        // 5.8 s, zoomed 1.2 at x -250, the view at -100: the female mascot headless, the heroine
        // startled beside her.
        test::EndingScriptCase{"mascot", {{"2/kigurumi2/kigurumi2_balloon_4", 178, 560, 0xf15bb5},
                                          {"2/kanojo/3_kigurumi2_odoroku", 318, 900, 0xff8fab}}},
        // 7.4 s, zoomed 1.2 at x -100: the male mascot without his nose, the heroine pulling,
        // he under the dark focus lines, she in front of them.
        test::EndingScriptCase{"rope", {{"2/kigurumi/hana_toreta", 176, 560, 0xc86700}, {"2/kanojo/3_hikkonukeru", 356, 900, 0xffafcc}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
