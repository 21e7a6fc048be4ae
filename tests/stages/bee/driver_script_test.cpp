// The game's executable plays each ending of the bee stage under the driver against the local
// server (the scripts in scripts/, sharing their opening), and each script's screenshot shows
// the pictures of its key moment where that moment puts them.
// The garden is a stage of the second group: the run's data folder starts fresh but for the
// stored catalogue with that group open, as three clears of the first leave it.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("bee", GetParam(), test::openStages(4, 8));
}

INSTANTIATE_TEST_SUITE_P(
    Bee, EndingScript,
    ::testing::Values(
        // 2 s into the crown's ending: the boyfriend, the heroine and the dog gone from the garden,
        // the flower bed bare where the flowers stood.
        test::EndingScriptCase{"crown",
                               {{"2/bg_tree where the boyfriend stood", 152, 400, 0x6a994e},
                                {"2/bg where the dog sat", 560, 700, 0xbde0fe},
                                {"2/kadan where flower 2 stood", 490, 830, 0x9c6644}}},
        // 2 s into the sting: the boyfriend gone, the flowers and the dog still in the garden.
        test::EndingScriptCase{"sting",
                               {{"2/bg_tree where the boyfriend stood", 152, 400, 0x6a994e},
                                {"2/flower/flower_1", 150, 810, 0xff595e},
                                {"2/flower/flower_2", 490, 810, 0xffca3a},
                                {"2/buruzou/normal", 560, 700, 0xc8a27a}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
