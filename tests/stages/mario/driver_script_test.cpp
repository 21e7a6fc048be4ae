// The game's executable plays each ending of mario under the driver from a fresh data folder
// against the local server (the scripts in scripts/, sharing their opening and the road to the
// cliff), and each script's screenshot shows the pictures of its key moment where that moment
// puts them.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("mario", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Town, EndingScript,
    ::testing::Values(
        // 1.5 s into the feeding (zoom 1.4, y + 200): the heroine hands the cracker to the dog.
        test::EndingScriptCase{"clear", {{"1/kanojo/kanojo_buruzou_ni_senbei", 360, 780, 0xffafcc},
                                         {"1/buruzou/senbei_tukau_clear2", 560, 850, 0xffd166}}},
        // 1.2 s into the fall: the heroine over the updraft where the bridge was.
        test::EndingScriptCase{"fall", {{"kanojo: fall_into_hole", 330, 800, 0xffafcc}, {"1/kanojo_clear_kaze", 230, 700, 0xcaf0f8}}},
        // 1 s into the splash ending, the stage zoomed at the aunt (x 1.2, x + 100, y - 200).
        test::EndingScriptCase{"shower", {{"kanojo: mizu_kaburu", 520, 750, 0xffafcc}, {"1/bg/bg_machi5", 200, 400, 0xe2ece9}}},
        // 3 s after the unicycle ride: the game-over picture, its smoke half faded.
        test::EndingScriptCase{"unicycle", {{"game_over_ichirinsya/bg", 320, 400, 0x3d405b},
                                            {"game_over_ichirinsya/kemuri_a", 150, 850, 0xe0e1dd}}},
        // 2.5 s into the hops, after the zoom (x 1.4): the heroine beside the unicycle left behind.
        test::EndingScriptCase{"hopping", {{"kanojo: hopping", 560, 600, 0xffafcc}, {"1/ichirinsya/ichirinsya", 280, 800, 0xff006e}}},
        // 2 s into the bicycle's second part over the sky: the heroine riding down the slope.
        test::EndingScriptCase{"bike", {{"saka_kanojo: bike_game_over", 316, 540, 0xff8fab}, {"sky", 320, 240, 0xbde0fe}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
