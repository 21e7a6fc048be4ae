// The game's executable plays each ending of the aquarium under the driver against the local
// server (the scripts in scripts/, sharing their opening and the road to the tank), and each
// script's screenshot shows the pictures of its key moment where that moment puts them.
// The aquarium is a stage of the fourth group: the run's data folder starts fresh but for the
// stored catalogue with that group open, as three cleared groups leave it.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("suizokukan", GetParam(), test::openStages(12, 15));
}

INSTANTIATE_TEST_SUITE_P(
    Aquarium, EndingScript,
    ::testing::Values(
        // A second into the clear, the view at -820: the ending's turtle where the rock's turtle
        // was, the boyfriend and the shark behind him.
        test::EndingScriptCase{"clear",
                               {{"same_oikakeru: kame", 380, 490, 0x3a5a40},
                                {"same_oikakeru: kareshi", 360, 370, 0x4361ee},
                                {"same_oikakeru: same", 480, 280, 0x343a40}}},
        // Half a second into the dive without the suit: the ending's heroine above the ladder.
        test::EndingScriptCase{"ladder", {{"oboreru_end: kanojo", 290, 350, 0xff5d8f}, {"2/hashigo", 110, 700, 0xbc6c25}}},
        // 3 s into the eel's shock, zoomed on its rock: the zapped heroine and the eel out of it.
        test::EndingScriptCase{"eel",
                               {{"2/kanojo/go_denki_iwa1_tap/3_denki", 100, 520, 0xf72585},
                                {"2/unagi/2_deru", 230, 560, 0xffb703}}},
        // 2 s into the octopus's ending, zoomed at -420: the ending's octopus over its rock.
        test::EndingScriptCase{"tako", {{"tako: tako", 560, 580, 0xd62828}, {"2/iwa_1/iwa_1", 50, 650, 0x6c757d}}},
        // 1.5 s into the whirlpool: the whirlpool at the screen's centre and the heroine in it.
        test::EndingScriptCase{"kusa", {{"uzumaki: uzu", 450, 450, 0x0077b6}, {"uzumaki: kanojo", 350, 540, 0xff5d8f}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
