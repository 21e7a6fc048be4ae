/*
 * Checks the two runners that turn a list of named, delayed steps into timers, the table those
 * timers are kept in, and the shortening of delays. A test starts steps or timers, moves the
 * host's clock with advance(), and then looks at which callbacks ran and when. The callbacks write
 * into local variables by reference, so those variables have to outlive the last advance() of the
 * test. Several tests run the same list through both runners, because the two differ in what
 * cancelling a single step does to the steps after it.
 */
#include "game/modu/timer_additions.h"
#include "modu_fixture.h"

#include <map>

namespace {

using modu_test::ModuTest;
// One frame at 60 per second, about 16.7 ms; the upper time limits are given in frames because a
// timer fires on a frame, not exactly at its due time.
constexpr double kFrame = 1000.0 / 60;

class StepListTest : public ModuTest {
protected:
    // Each delay counts from the step before, so 0, 3000, 1000 and 3000 fall due at 0, 3000, 4000
    // and 7000 ms. Every callback records its time under a short key in ran, which is held by
    // reference.
    std::vector<game::Step> steps(std::map<std::string, double>& ran) {
        auto at = [this, &ran](std::string n) { return [this, &ran, n] { ran[n] = nowMs(); }; };
        return {{"彼女が歩み寄る", 0, at("a")}, {"彼氏が振り向く", 3000, at("b")}, {"二人", 1000, at("c")},
                {"終わり", 3000, at("d")}};
    }
};

using Runner = void (*)(const std::vector<game::Step>&, game::TimerTable&);

TEST_F(StepListTest, BothRunnersRunStepsAtTheSumsOfTheirDelays) {
    for (Runner run : {Runner(&game::timer::performSequentially), Runner(&game::timer::performAbsoluteSequentially)}) {
        std::map<std::string, double> ran;
        game::TimerTable timers;
        const double start = nowMs();
        run(steps(ran), timers);
        // The last step is due at 7000, so 200 ms remain for lateness, more than the five frames
        // (about 83 ms) allowed below.
        host.advance(7200);
        // Has to stop the test on failure: ran[name] below would insert a 0 for a step that never
        // ran and hide the cause.
        ASSERT_EQ(ran.size(), 4u);
        const std::map<std::string, double> expected{{"a", 0}, {"b", 3000}, {"c", 4000}, {"d", 7000}};
        for (auto& [name, t] : expected) {
            // Each step waits at most for the next frame after its time (plus one per earlier step
            // in the absolute runner, whose timers start inside a frame).
            EXPECT_GE(ran[name] - start, t) << name;
            EXPECT_LE(ran[name] - start, t + 5 * kFrame) << name;
        }
    }
}

// With performSequentially the other steps have timers of their own, so cancelling the second
// still lets "a", "c" and "d" run, 3 in all. With performAbsoluteSequentially each step leads to
// the next, so nothing follows the cancelled one and only "a" has run.
TEST_F(StepListTest, CancellingAStepByNameStopsTheRestOnlyInTheAbsoluteRunner) {
    struct Case {
        Runner run;
        std::size_t ranAfterCancel;
    };
    for (Case c : {Case{&game::timer::performSequentially, 3}, Case{&game::timer::performAbsoluteSequentially, 1}}) {
        std::map<std::string, double> ran;
        game::TimerTable timers;
        c.run(steps(ran), timers);
        host.advance(1000);  // step 1 has run; step 2 is pending
        ASSERT_EQ(ran.size(), 1u);
        EXPECT_TRUE(timers.cancel("彼氏が振り向く"));
        host.advance(8000);
        EXPECT_EQ(ran.size(), c.ranAfterCancel);
        EXPECT_EQ(ran.count("b"), 0u);
    }
}

TEST_F(StepListTest, CancellingTheTableStopsEveryLaterStepWithEitherRunner) {
    for (Runner run : {Runner(&game::timer::performSequentially), Runner(&game::timer::performAbsoluteSequentially)}) {
        std::map<std::string, double> ran;
        game::TimerTable timers;
        run(steps(ran), timers);
        // At 3500 the steps due at 0 and 3000 have run and the one due at 4000 is pending, so
        // exactly two may ever be counted.
        host.advance(3500);
        timers.cancelAll();
        host.advance(8000);
        EXPECT_EQ(ran.size(), 2u);
    }
}

// The second step cancels the table from inside its own callback, while the runner is still
// between steps. The third has a delay of 0 and would follow at once if the runner did not notice
// the cancel. The final size check makes sure that no entry is put back afterwards.
TEST_F(StepListTest, AStepThatCancelsItsTableStopsTheRestOfTheAbsoluteList) {
    std::vector<std::string> ran;
    game::TimerTable timers;
    game::timer::performAbsoluteSequentially({{"一", 100, [&] { ran.push_back("一"); }},
                                              {"二", 100, [&] {
                                                   ran.push_back("二");
                                                   timers.cancelAll();
                                               }},
                                              {"三", 0, [&] { ran.push_back("三"); }}},
                                             timers);
    host.advance(1000);
    EXPECT_EQ(ran, (std::vector<std::string>{"一", "二"}));
    EXPECT_EQ(timers.size(), 0u);
}

// Slots freed by earlier timers are taken back last-freed-first; equal sums must not follow them.
TEST_F(StepListTest, StepsWithEqualSumsRunInListOrder) {
    // These four timers run out during the advance and leave used slots behind, so the list below
    // does not start on fresh ones.
    for (int i = 0; i < 4; ++i) game::timer::performWithDelay(1, [](const eng::TimerEvent&) {});
    host.advance(50);
    std::string order;
    auto add = [&](char c) { return [&order, c] { order.push_back(c); }; };
    game::TimerTable timers;
    // The sums are 0, 0, 5, 7 and 7, so "a" ties with "b" and "d" with "e". Only the list order
    // can decide within each pair.
    game::timer::performSequentially({{"a", 0, add('a')}, {"b", 0, add('b')}, {"c", 5, add('c')},
                                      {"d", 2, add('d')}, {"e", 0, add('e')}},
                                     timers);
    host.advance(100);
    EXPECT_EQ(order, "abcde");
}

// Two steps stored under one name count as one entry in size(), yet pauseAll() has to hand back
// both timers. If the second replaced the first, the first could no longer be paused and would
// fire during the 5000 ms wait. After resume() both still run, the later one being due 3000 ms
// after the start.
TEST_F(StepListTest, StepsSharingANameKeepEveryTimerReachable) {
    int ran = 0;
    game::TimerTable timers;
    auto count = [&] { ++ran; };
    game::timer::performSequentially({{"同じ", 1000, count}, {"同じ", 2000, count}}, timers);
    EXPECT_EQ(timers.size(), 1u);
    auto paused = timers.pauseAll();
    EXPECT_EQ(paused.size(), 2u);
    host.advance(5000);
    EXPECT_EQ(ran, 0);
    timers.resume(paused);
    host.advance(5000);
    EXPECT_EQ(ran, 2);
}

TEST_F(StepListTest, EmptyListDoesNothingAndUniqueKeysDoNotCollideWithinAMillisecond) {
    game::TimerTable timers;
    game::timer::performAbsoluteSequentially({}, timers);
    EXPECT_EQ(timers.size(), 0u);
    // The two keys are made in one expression, practically at the same moment, so a key built from
    // the time alone would repeat.
    EXPECT_NE(game::TimerTable::uniqueKey(), game::TimerTable::uniqueKey());
    EXPECT_TRUE(game::TimerTable::uniqueKey().starts_with("timer"));
}

// The table is destroyed at the inner brace while the first 10 ms timer is pending. Its
// destruction must not cancel that timer, and the second step must still start without touching
// the dead table.
TEST_F(StepListTest, AChainOutlivingItsTableStillRuns) {
    int ran = 0;
    {
        game::TimerTable timers;
        game::timer::performAbsoluteSequentially({{"a", 10, [&] { ++ran; }}, {"b", 10, [&] { ++ran; }}}, timers);
    }
    host.advance(200);
    EXPECT_EQ(ran, 2);
}

TEST_F(StepListTest, CancellingAMissingTimerOnlyWarns) {
    // An empty optional and a default handle are both refused with false, and each prints one
    // warning, which gives the two lines expected below.
    EXPECT_FALSE(game::timer::cancel(std::nullopt));
    EXPECT_FALSE(game::timer::cancel(eng::TimerHandle{}));
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_NE(printed[0].find("WARNING: timerId id nil value."), std::string::npos);

    auto h = game::timer::performWithDelay(100, [](const eng::TimerEvent&) {});
    host.advance(200);
    EXPECT_FALSE(game::timer::cancel(h));  // already run out: left alone, no warning
    EXPECT_EQ(printed.size(), 2u);
}

class ShortenedTimerTest : public ModuTest {
protected:
    ShortenedTimerTest() { host.app().buildFlags.shorteningAnim = true; }
};

// The first timer starts before installShortening() and the second right after it, at the same
// clock time, so the pair shows that a running timer keeps its 1000 ms while a new one gets 500.
// Both results start at -1, so a callback that never ran fails the lower limits.
TEST_F(ShortenedTimerTest, DelaysAreHalvedOnlyForTimersStartedOnceInstalled) {
    double before = -1, after = -1;
    game::timer::performWithDelay(1000, [&](const eng::TimerEvent&) { before = nowMs(); });
    game::timer::installShortening();
    const double installedAt = nowMs();
    game::timer::performWithDelay(1000, [&](const eng::TimerEvent&) { after = nowMs(); });
    host.advance(1100);
    EXPECT_GE(after, installedAt + 500);
    EXPECT_LE(after, installedAt + 500 + 2 * kFrame);
    EXPECT_GE(before, installedAt + 1000);  // started before: full length
    EXPECT_LE(before, installedAt + 1000 + 2 * kFrame);
}

// The flag is left off here, so the factor stays 1 and the timer must not have fired by 900 ms; at
// is then still -1.
TEST_F(StepListTest, WithoutTheFlagInstallingKeepsFullLength) {
    game::timer::installShortening();
    EXPECT_EQ(game::timer::shorteningFactor(), 1);
    double at = -1;
    game::timer::performWithDelay(1000, [&](const eng::TimerEvent&) { at = nowMs(); });
    host.advance(900);
    EXPECT_LT(at, 0);
    host.advance(200);
    EXPECT_GE(at, 1000);
}

} // namespace

namespace {

TEST_F(StepListTest, CancellingAllButSomeNamesLeavesExactlyThoseRunning) {
    std::map<std::string, int> fired;
    game::TimerTable timers;
    auto& engineTimers = host.app().engine().timers();
    for (std::string name : {"loop a", "loop b", "one-off"}) {
        // The closing 0 makes the timer repeat without end, which is why "loop b" can be counted
        // several times below. All three names get it, "one-off" too.
        timers.store(name, engineTimers.after(100, [&fired, name](const eng::TimerEvent&) { ++fired[name]; }, 0));
    }
    // Stored under a name already in use, so "loop a" now stands for two timers, and
    // cancelAllExcept() has to stop both.
    timers.store("loop a", engineTimers.after(100, [&fired](const eng::TimerEvent&) { ++fired["loop a, second"]; }, 0));
    // A name to keep that is not in the table is allowed and changes nothing.
    timers.cancelAllExcept({"loop b", "not there"});
    host.advance(1000);
    // Uses count() because reading with [] would add the key. In 1000 ms a 100 ms loop can fire
    // about ten times; the next check asks for only five, leaving room for frame rounding.
    EXPECT_EQ(fired.count("loop a") + fired.count("loop a, second") + fired.count("one-off"), 0u);
    EXPECT_GE(fired["loop b"], 5);
    EXPECT_TRUE(timers.has("loop b"));
    EXPECT_FALSE(timers.has("loop a"));
}

} // namespace
