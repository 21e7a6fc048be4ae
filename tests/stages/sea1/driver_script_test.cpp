// The game's executable plays each ending of sea1 under the driver against the local server
// (the scripts in scripts/, sharing their opening), and each script's screenshot shows the
// pictures of its key moment where that moment puts them.
// The beach is a stage of the second group, which a fresh player reaches only by clearing three
// stages of the first; the run's data folder starts fresh but for that: the stored catalogue
// with the second group open, as those clears leave it.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("sea1", GetParam(), test::openStages(4, 8));
}

INSTANTIATE_TEST_SUITE_P(
    Sea1, EndingScript,
    ::testing::Values(
        // 10 s: the beauty on the beach, the hooked boyfriend dragged home past her.
        test::EndingScriptCase{"clear", {{"1/bijo/clear", 130, 600, 0xe0aaff}, {"1/kare_kano/kaeru", 500, 620, 0xcdb4db}}},
        // 39 s: the heroine apologising in the sea, the old man raging beside her.
        test::EndingScriptCase{"miss", {{"1/kanojo/ayamaru_umi", 150, 650, 0xffafcc}, {"1/kaminari/ozisan_okoru", 450, 500, 0xf8961e}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
