// The app sent to the background: the game clock stands still from the frame that delivers
// "applicationSuspend" to the one that delivers "applicationResume", so timers, tweens and
// frame listeners go on afterwards from where they were, however long the absence; the wall
// clock counts it. Frames run meanwhile deliver input only.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr double kFrameMs = 1000.0 / 60;

struct Suspension : ::testing::Test {
    VirtualClock clock;
    Engine engine{clock};

    double gameMs() const { return static_cast<double>(engine.now()) / kMicrosPerMilli; }
    void suspend() {
        engine.input().pushSystem("applicationSuspend");
        engine.advance(kFrameMs);
    }
    void resume() {
        engine.input().pushSystem("applicationResume");
        engine.advance(kFrameMs);
    }
};

} // namespace

TEST_F(Suspension, TimersTweensAndFrameListenersGoOnFromWhereTheyWere) {
    auto box = engine.display().newRect({}, 0, 0, 10, 10);
    engine.tweens().to(box, {.x = 100.0, .time = 1000});
    int fired = 0;
    engine.timers().after(800, [&](const TimerEvent&) { ++fired; });
    std::vector<Micros> frameTimes;
    engine.addFrameListener([&](const FrameEvent& e) { frameTimes.push_back(e.time); });

    engine.advance(500);
    const double xBefore = box->x;
    const double msBefore = gameMs();
    const std::size_t framesBefore = frameTimes.size();
    suspend();
    clock.advanceBy(5000 * kMicrosPerMilli);  // far longer than either has left, no frames
    resume();

    // The absence as the frames saw it: from the suspending frame to the resuming one.
    const Micros away = engine.wallNow() - engine.now();
    EXPECT_GE(away, 5000 * kMicrosPerMilli);
    EXPECT_LE(away, 5000 * kMicrosPerMilli + 2 * frameStart(1));
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(box->x - xBefore, (gameMs() - msBefore) / 10, 0.5) << "the tween moved with the game clock only";
    ASSERT_GT(frameTimes.size(), framesBefore);
    for (std::size_t i = framesBefore; i < frameTimes.size(); ++i)
        EXPECT_LE(frameTimes[i] - frameTimes[i - 1], frameStart(1) + 1) << "no jump in the frames' time";

    engine.advance(800 - gameMs() - 10);
    EXPECT_EQ(fired, 0);
    engine.advance(2 * kFrameMs + 10);
    EXPECT_EQ(fired, 1);
    engine.advance(1000 - gameMs() + 2 * kFrameMs);
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_EQ(engine.wallNow() - engine.now(), away) << "nothing more is left out once back";
}

TEST_F(Suspension, FramesWhileAwayDeliverInputOnly) {
    std::vector<std::string> heard;
    engine.timers().after(0, [&](const TimerEvent&) { heard.push_back("timer"); }, 0);
    engine.addFrameListener([&](const FrameEvent&) { heard.push_back("frame"); });
    engine.addServicePoll([&] { heard.push_back("poll"); });
    engine.input().addSystemListener([&](const SystemEvent& e) {
        heard.push_back(e.type + (engine.suspended() ? " held" : " running"));
    });
    suspend();
    EXPECT_TRUE(engine.suspended());
    EXPECT_EQ(heard, (std::vector<std::string>{"applicationSuspend held"}));
    const Micros held = engine.now();
    engine.advance(1000);  // frames run, but not the game's
    EXPECT_EQ(engine.now(), held);
    EXPECT_EQ(heard.size(), 1u);
    resume();
    EXPECT_FALSE(engine.suspended());
    ASSERT_GE(heard.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 5),
              (std::vector<std::string>{"applicationSuspend held", "applicationResume running", "timer", "frame", "poll"}));
    EXPECT_LE(engine.now() - held, 1) << "the game goes on from the instant it stopped";
}

TEST_F(Suspension, AResumeWithoutASuspensionAndBothInOneFrameChangeNothing) {
    resume();
    EXPECT_EQ(engine.now(), engine.wallNow());
    engine.input().pushSystem("applicationSuspend");
    engine.input().pushSystem("applicationResume");
    engine.advance(100);
    EXPECT_FALSE(engine.suspended());
    EXPECT_EQ(engine.now(), engine.wallNow());
}
