// The game's executable plays each ending of gomibako1 under the driver from a fresh data folder
// against the local server (the scripts in scripts/, sharing their opening), and each script's
// screenshot shows the pictures of its key moment where the camera of that moment puts them.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("gomibako1", GetParam());
}

// Where each picture lands: its place in the positions file, through the stage layer's zoom.
INSTANTIATE_TEST_SUITE_P(
    Gomibako1, EndingScript,
    ::testing::Values(
        // 3 s: the heroine glares at the boyfriend in the small can (zoom 1.3, x -200).
        test::EndingScriptCase{"clear", {{"gomibako_s/clear_3_kareshi", 195, 560, 0x90be6d}, {"kanojo/clear_3_kanojo", 216, 950, 0xffafcc}}},
        // 10.3 s: the heroine on top of the utility pole, the boss dog below (zoom 1.5).
        test::EndingScriptCase{"boss_dog", {{"kanojo/denchu_ue", 135, 480, 0xffafcc}, {"boss_dog/denchu_1", 225, 850, 0x6d597a}}},
        // 11.6 s: the heroine reels beside the fallen can and the angry old man (zoom 1.2).
        test::EndingScriptCase{"thunder",
                               {{"kanojo/kurakura", 384, 900, 0xffafcc}, {"kaminari/okoru", 560, 500, 0xf8961e},
                                {"gomibako_big/taoreru_3", 600, 760, 0x577590}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
