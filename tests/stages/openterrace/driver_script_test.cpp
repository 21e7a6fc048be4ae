// The game's executable plays endings of the terrace under the driver against the local server
// (the scripts in scripts/, sharing their opening), and each script's screenshot shows the
// pictures of its key moment where the camera of that moment puts them.
// The terrace is a stage of the third group, which a fresh player reaches only by clearing two
// groups before it; the run's data folder starts fresh but for that: the stored catalogue with
// the third group unlocked, as two cleared groups leave it.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("openterrace", GetParam(), test::openStages(8, 12));
}

INSTANTIATE_TEST_SUITE_P(
    Terrace, EndingScript,
    ::testing::Values(
        // 12.5 s: the view at (-100, 0); the boyfriend punched from his seat, his chair and table
        // left as the clear ending shows them.
        test::EndingScriptCase{"clear", {{"1/kagu/kareshi_kagu/clear/kareshi_isu_clear", 400, 740, 0x7f5539},
                                         {"1/kagu/kareshi_kagu/clear/kareshi_tukue_clear", 600, 760, 0x6c584c}}},
        // 4 s: the view at (-100, -1136); the heroine crying at the stairs' foot, the diners in
        // front worried.
        test::EndingScriptCase{"stairs",
                               {{"1/kanojo/kaidan_5a", 130, 744, 0xff8fab}, {"1/temae_mobu/sinnpai_temae_mobu", 520, 900, 0x52796f}}},
        // 9 s: the view at (0, -1136); the heroine dazed by the spring, the stars beside her head.
        test::EndingScriptCase{"spring", {{"1/kanojo/hosi", 170, 820, 0xffc8dd}, {"common/kouka_hoshi", 40, 644, 0xffd60a}}},
        // 14 s: the tiny heroine beside the sleeping dog, drawn by the small_anim skeleton.
        test::EndingScriptCase{"tiny", {{"small_anim: buruzou", 460, 628, 0xc8a27a}, {"small_anim: kanojo", 280, 690, 0xffafcc}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
