// The game's executable plays each ending of denchu under the driver from a fresh data folder
// against the local server (the scripts in scripts/, sharing their opening), and each script's
// screenshot shows its ending's skeleton over the emptied street.
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EndingScript : public ::testing::TestWithParam<test::EndingScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    test::expectEndingScript("denchu", GetParam());
}

// The skeletons' parts where their placeholder boxes lie at that moment (the street's people and
// the vending machine gone, the buildings behind).
constexpr unsigned kBuildings = 0xced4da;

INSTANTIATE_TEST_SUITE_P(
    Denchu, EndingScript,
    ::testing::Values(
        // 1.2 s: the hammer swung at the pole, the boyfriend still at its top.
        test::EndingScriptCase{"clear",
                               {{"success kanojo", 380, 850, 0xffafcc}, {"success kareshi", 300, 330, 0x90be6d},
                                {"success dentyuu", 240, 850, 0x7f5539}, {"success buruzou", 530, 880, 0xc8a27a},
                                {"no vending machine", 455, 560, kBuildings}}},
        // 3 s: the heroine back on the ground, the cat about to spring.
        test::EndingScriptCase{"cat",
                               {{"cat_end cat", 115, 880, 0x6d6875}, {"cat_end kanojo", 340, 850, 0xffafcc},
                                {"cat_end kareshi", 300, 330, 0x90be6d}, {"no carpenter", 600, 760, kBuildings}}},
        // 2 s: the old man over the thrown can beside the heroine.
        test::EndingScriptCase{"oyaji",
                               {{"oyaji_end oyaji", 540, 850, 0x577590}, {"oyaji_end kanojo", 370, 850, 0xffafcc},
                                {"oyaji_end kareshi", 300, 330, 0x90be6d}, {"no carpenter", 610, 720, kBuildings}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
