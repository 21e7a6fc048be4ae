#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

struct TimerTest : ::testing::Test {
    VirtualClock clock;
    Engine engine{clock};
    Timers& timers = engine.timers();
};

} // namespace

TEST_F(TimerTest, RepeatingTimerCountsFromOneAndEnds) {
    std::vector<int> counts;
    std::vector<Micros> times;
    auto h = timers.after(100, [&](const TimerEvent& e) {
        counts.push_back(e.count);
        times.push_back(e.time);
    }, 3);
    engine.advance(1000);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    // Each firing at the first frame at or after its due time.
    EXPECT_EQ(times, (std::vector<Micros>{frameStart(6), frameStart(12), frameStart(18)}));
    EXPECT_FALSE(timers.isPending(h));
    EXPECT_EQ(timers.count(), 0u);
}

TEST_F(TimerTest, DueTimesDoNotDriftAndAtMostOneFiringPerFrame) {
    // 20 ms x 130: the last firing lands within one frame of 2600 ms.
    int n = 0;
    Micros last = 0;
    timers.after(20, [&](const TimerEvent& e) {
        ++n;
        last = e.time;
    }, 130);
    engine.advance(2700);
    EXPECT_EQ(n, 130);
    EXPECT_GE(last, 2600 * kMicrosPerMilli);
    EXPECT_LT(last, 2600 * kMicrosPerMilli + frameStart(1));

    // A timer shorter than a frame still fires once per frame.
    std::vector<std::int64_t> frames;
    timers.after(5, [&](const TimerEvent&) { frames.push_back(engine.frame()); }, 3);
    std::int64_t f0 = engine.frame();
    engine.advance(100);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{f0 + 1, f0 + 2, f0 + 3}));
}

TEST_F(TimerTest, EndlessTimerAndZeroDelayNeverFiresInsideTheCall) {
    int endless = 0;
    auto h = timers.after(100, [&](const TimerEvent&) { ++endless; }, 0);
    int zero = 0;
    timers.after(0, [&](const TimerEvent&) { ++zero; });
    EXPECT_EQ(zero, 0);
    engine.advance(17);
    EXPECT_EQ(zero, 1);
    engine.advance(983);
    EXPECT_EQ(endless, 10);
    EXPECT_TRUE(timers.isPending(h));

    // A 0 ms timer started from a timer waits for the next frame.
    std::vector<std::int64_t> at;
    timers.after(0, [&](const TimerEvent&) {
        at.push_back(engine.frame());
        timers.after(0, [&](const TimerEvent&) { at.push_back(engine.frame()); });
    });
    engine.advance(50);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[1], at[0] + 1);
}

TEST_F(TimerTest, PauseKeepsRemainingTimeAcrossResume) {
    Micros fired = -1;
    auto h = timers.after(1000, [&](const TimerEvent& e) { fired = e.time; });
    engine.advance(400);  // 600 ms left
    EXPECT_TRUE(timers.pause(h));
    EXPECT_FALSE(timers.pause(h));  // already paused
    EXPECT_TRUE(timers.isPaused(h));
    EXPECT_TRUE(timers.isPending(h));
    engine.advance(5000);
    EXPECT_EQ(fired, -1);
    EXPECT_TRUE(timers.resume(h));
    EXPECT_FALSE(timers.resume(h));
    engine.advance(599);
    EXPECT_EQ(fired, -1);
    engine.advance(20);
    EXPECT_GE(fired, 6000 * kMicrosPerMilli);
    EXPECT_LT(fired, 6000 * kMicrosPerMilli + frameStart(1));
}

TEST_F(TimerTest, FinishedCancelledAndStaleHandlesAreHarmless) {
    auto once = timers.after(10, [](const TimerEvent&) {});
    engine.advance(50);
    auto cancelled = timers.after(10, [](const TimerEvent&) {});
    EXPECT_TRUE(timers.cancel(cancelled));
    // A new timer may reuse a slot; the old handles must not reach it.
    int fresh = 0;
    auto reuse = timers.after(10, [&](const TimerEvent&) { ++fresh; });
    for (TimerHandle h : {once, cancelled, TimerHandle{}}) {
        EXPECT_FALSE(timers.cancel(h));
        EXPECT_FALSE(timers.pause(h));
        EXPECT_FALSE(timers.resume(h));
        EXPECT_FALSE(timers.isPending(h));
        EXPECT_FALSE(timers.isPaused(h));
    }
    engine.advance(50);
    EXPECT_EQ(fresh, 1);
    EXPECT_FALSE(timers.isPending(reuse));
}

TEST_F(TimerTest, CancelFromInsideOwnCallbackAndPendingDuringLastFiring) {
    int n = 0;
    timers.after(10, [&](const TimerEvent& e) {
        ++n;
        if (e.count == 2) {
            EXPECT_TRUE(timers.cancel(e.source));
        }
        // starting others from inside is fine too
        timers.after(1000, [](const TimerEvent&) {});
    }, 0);
    engine.advance(200);
    EXPECT_EQ(n, 2);

    bool pendingInside = true;
    timers.after(10, [&](const TimerEvent& e) { pendingInside = timers.isPending(e.source); });
    engine.advance(20);
    EXPECT_FALSE(pendingInside);
}

TEST_F(TimerTest, PausedFromInsideItsCallbackKeepsTheNextPeriod) {
    std::vector<Micros> times;
    TimerHandle h = timers.after(100, [&](const TimerEvent& e) {
        times.push_back(e.time);
        if (e.count == 1) timers.pause(e.source);
    }, 2);
    engine.advance(150);
    engine.advance(1000);
    ASSERT_EQ(times.size(), 1u);
    timers.resume(h);
    engine.advance(200);
    ASSERT_EQ(times.size(), 2u);
    // The second firing was 200 ms after the first's due time minus the frame lag at pause.
    EXPECT_GE(times[1] - times[0], 1000 * kMicrosPerMilli);
}

TEST_F(TimerTest, ExceptionInATimerReachesTheRouteAndLaterTimersStillRun) {
    std::vector<std::string> errors;
    engine.errors().setListener([&](const UnhandledError& e) {
        errors.push_back(e.message + "|" + e.stackTrace);
        return true;
    });
    std::vector<int> ran;
    timers.after(10, [&](const TimerEvent&) { throw ScriptError("bad step"); }, 2);
    timers.after(10, [&](const TimerEvent& e) { ran.push_back(e.count); }, 2);
    engine.advance(100);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    ASSERT_EQ(errors.size(), 2u);  // the failing timer keeps its schedule
    EXPECT_EQ(errors[0], "bad step|\tin timer\n");
}

// Freed slots are taken back last-freed-first; the firing order must not follow them.
TEST_F(TimerTest, DueTogetherFireByDueTimeThenInStartOrderWhateverSlotsTheyTook) {
    for (int i = 0; i < 4; ++i) timers.after(1, [](const TimerEvent&) {});
    engine.advance(50);  // all four done: their slots are free
    std::vector<std::string> order;
    auto note = [&](std::string name) { return [&order, name](const TimerEvent&) { order.push_back(name); }; };
    timers.after(0, note("a"));
    timers.after(0, note("b"));
    timers.after(30, note("late"));   // due after "soon", in the same frame
    timers.after(20, note("soon"));
    timers.after(0, note("c"));
    engine.advance(17);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    engine.advance(17);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "soon", "late"}));

    // One that an earlier one of the same frame cancels or pauses does not fire.
    order.clear();
    TimerHandle second, third;
    timers.after(10, [&](const TimerEvent&) {
        order.push_back("first");
        timers.cancel(second);
        timers.pause(third);
    });
    second = timers.after(10, note("second"));
    third = timers.after(10, note("third"));
    engine.advance(17);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(timers.isPaused(third));
}
