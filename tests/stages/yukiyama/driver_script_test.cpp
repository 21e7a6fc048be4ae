// The game's executable plays each ending of yukiyama under the driver against the local server
// (the scripts in scripts/, sharing their opening), and each script's screenshot shows the
// pictures of its key moment where that moment puts them.
// The snow mountain is a stage of the fifth group, which a fresh player reaches only by clearing
// the groups before it; the run's data folder starts fresh but for that: the stored catalogue
// with the stages from the thirteenth on unlocked, as those clears leave it.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("yukiyama", GetParam(), test::openStages(12, 15));
}

INSTANTIATE_TEST_SUITE_P(
    Snow, EndingScript,
    ::testing::Values(
        // 2 s into the pouring, the view on the right screen: the heroine of use_nabe_kareshi
        // over the lake, the ladder laid across it beside her.
        test::EndingScriptCase{"clear", {{"use_nabe_kareshi: body", 340, 740, 0xffafcc}, {"2/hashigo/hashigo_oku", 140, 792, 0xb08968}}},
        // 1.5 s into the slide, the view on the right screen: kanojo_suberu's heroine on the ice.
        test::EndingScriptCase{"snowman", {{"kanojo_suberu: body", 215, 790, 0xff70a6}}},
        // 5 s after the tap: the first rolling-down skeleton over its black layer.
        test::EndingScriptCase{"lake", {{"kanojo_korogaru_1: body", 380, 520, 0xff8fab}, {"korogaruLayer: black", 40, 100, 0x000000}}},
        // 3 s after the third dig, the view at -150: bear_yusayusa's bear roused from the snow.
        test::EndingScriptCase{"bear", {{"bear_yusayusa: body", 420, 840, 0x6f4e37}}},
        // 600 ms after the fish's drop, the view at -640: sakana_yaku's grilled fish.
        test::EndingScriptCase{"fish", {{"sakana_yaku: body", 380, 680, 0x4895ef}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
