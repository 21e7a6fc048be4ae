/*
 * Checks Engine's frame on a VirtualClock: the order of the steps within one step(), how advance()
 * cuts a span of time into frames, and what happens when callbacks throw, change the listener list
 * or try to run another frame. The callbacks append to a log or count their calls, and the tests
 * compare the result afterwards. advance() runs each frame that starts within the span, then
 * leaves the clock at the target.
 */
#include "engine/core/engine.h"
#include "engine/render/null_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// clock comes before engine because the engine is built on it and must be destroyed first.
struct EngineFrame : ::testing::Test {
    VirtualClock clock;
    Engine engine{clock};
    std::vector<std::string> log;
};

// Records which step of the frame it was called from.
class LoggingRenderer final : public Renderer {
public:
    explicit LoggingRenderer(std::vector<std::string>& log) : log_(log) {}
    void render(const Group&) override { log_.push_back("render"); }

private:
    std::vector<std::string>& log_;
};

} // namespace

TEST_F(EngineFrame, OneFrameRunsItsStepsInOrder) {
    auto r = engine.display().newRect({}, 50, 50, 100, 100);
    r->addTouchListener([&](const TouchEvent&) {
        log.push_back("input");
        return true;
    });
    engine.timers().after(0, [&](const TimerEvent&) { log.push_back("timer"); });
    engine.tweens().to(r, {.x = 60.0, .time = 100, .onStart = [&](Ref<DisplayObject>) { log.push_back("tween"); }});
    engine.addFrameListener([&](const FrameEvent&) { log.push_back("frame"); });
    engine.addServicePoll([&] { log.push_back("service1"); });
    engine.addServicePoll([&] { log.push_back("service2"); });
    engine.addFrameListener([&](const FrameEvent&) {
        // a removed object is still allocated here; freed after the service polls
        log.push_back(engine.registry().pendingFreeCount() == 1 ? "frame-dead-pending" : "frame-nothing-pending");
    });
    auto doomed = engine.display().newRect({}, 0, 0, 1, 1);
    doomed->removeSelf();
    LoggingRenderer renderer(log);
    engine.setRenderer(&renderer);
    // The touch is only queued here; the listener runs once step() gets to its input.
    engine.input().pushTouch(TouchPhase::Began, 0, 50, 50);

    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "timer", "tween", "frame", "frame-dead-pending", "service1",
                                             "service2", "render"}));
    EXPECT_EQ(engine.registry().pendingFreeCount(), 0u);
}

TEST_F(EngineFrame, AdvanceRunsWholeFramesAtFrameStartsAndStopsAtTarget) {
    std::vector<Micros> times;
    engine.addFrameListener([&](const FrameEvent& e) { times.push_back(e.time); });
    engine.advance(50);
    // Frames start at 16666, 33333 and 50000 microseconds. The third falls exactly on the 50 ms
    // target and still runs.
    EXPECT_EQ(times, (std::vector<Micros>{frameStart(1), frameStart(2), frameStart(3)}));
    EXPECT_EQ(clock.now(), 50000);
    engine.advance(0);
    EXPECT_EQ(times.size(), 3u);
    engine.advance(1000);
    // 1050 ms in all, at 60 frames a second, makes 63.
    EXPECT_EQ(engine.frame(), 63);
    EXPECT_EQ(times.back(), frameStart(63));
    EXPECT_EQ(clock.now(), 1050000);
}

TEST_F(EngineFrame, ListenersAddedOrRemovedDuringAFrameAreSafe) {
    int a = 0, b = 0;
    // Declared ahead of the listener, which reads it by reference when it runs, after
    // addFrameListener() has filled it in.
    CallbackList<FrameListener>::Id idA = 0;
    idA = engine.addFrameListener([&](const FrameEvent&) {
        ++a;
        engine.removeFrameListener(idA);
        engine.addFrameListener([&](const FrameEvent&) { ++b; });
    });
    // 51 ms take in three frame starts, at about 17, 33 and 50 ms.
    engine.advance(17 * 3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);  // added in frame 1, runs from frame 2 on
}

TEST_F(EngineFrame, AnExceptionInOneCallbackEndsOnlyThatCallback) {
    std::vector<std::string> errors;
    engine.errors().setListener([&](const UnhandledError& e) {
        errors.push_back(e.message);
        return true;
    });
    int later = 0;
    engine.addFrameListener([&](const FrameEvent&) { throw ScriptError("frame boom"); });
    engine.addFrameListener([&](const FrameEvent&) { ++later; });
    engine.addServicePoll([&] { throw std::runtime_error("poll boom"); });
    engine.advance(17);
    EXPECT_EQ(errors, (std::vector<std::string>{"frame boom", "poll boom"}));
    EXPECT_EQ(later, 1);
}

TEST(EngineClock, AdvanceNeedsAVirtualClock) {
    RealClock real;
    Engine engine(real);
    // Only a virtual clock can be moved, so advance() throws straight to its caller here, while
    // step() works with either clock.
    EXPECT_THROW(engine.advance(10), std::logic_error);
    NullRenderer nr;
    engine.setRenderer(&nr);
    engine.step();
    EXPECT_EQ(nr.frames(), 1);
}

TEST_F(EngineFrame, FramesDoNotNest) {
    std::vector<std::string> errors;
    engine.errors().setListener([&](const UnhandledError& e) {
        errors.push_back(e.message);
        return true;
    });
    // Both nested calls throw inside a callback, so the errors reach the listener above and not
    // the test, and the frame count stays at 1.
    engine.timers().after(0, [&](const TimerEvent&) { engine.advance(100); });
    engine.addFrameListener([&](const FrameEvent&) { engine.step(); });
    engine.advance(17);
    EXPECT_EQ(engine.frame(), 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"Engine::advance called from inside a frame",
                                                "Engine::step called from inside a frame"}));
    engine.advance(17);  // and the next frame runs as usual
    EXPECT_EQ(engine.frame(), 2);
}
