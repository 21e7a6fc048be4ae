// A step list run in turn by the motions: its first step at the call, each later one its own
// delay after the one before, all in the visit's table so that a pause holds the rest.
#include "game/stages/kit/motions.h"
#include "kit_fixture.h"

#include <string>
#include <vector>

namespace {

using kit_test::KitTest;
constexpr double kFrame = 1000.0 / 60;

class StepListTest : public KitTest {};

TEST_F(StepListTest, TheFirstStepRunsAtTheCallAndEachLaterOneItsDelayAfterTheOneBefore) {
    game::kit::Motions m(*visit);
    std::vector<std::string> ran;
    m.runInTurn({{"a", 500, [&] { ran.push_back("a"); }},
                 {"b", 1000, [&] { ran.push_back("b"); }},
                 {"c", 300, [&] { ran.push_back("c"); }}});
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    host.advance(1000 - kFrame);
    EXPECT_EQ(ran.size(), 1u);
    host.advance(2 * kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    // A pause of the table holds the rest.
    auto paused = visit->pauseRunningTimers();
    host.advance(5000);
    EXPECT_EQ(ran.size(), 2u);
    visit->timers().resume(paused);
    host.advance(300 + kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(StepListTest, AFirstStepThatEndsTheVisitStopsTheRest) {
    game::kit::Motions m(*visit);
    int later = 0;
    m.runInTurn({{"a", 0, [&] { visit->end(); }}, {"b", 100, [&] { ++later; }}});
    host.advance(1000);
    EXPECT_EQ(later, 0);
}

} // namespace
