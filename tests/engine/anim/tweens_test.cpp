/*
 * Drives the tween engine on a virtual clock and checks property values and callback order at
 * chosen frames. There are 60 frames to the second, so frame 30 is 500 ms and a tween of 1000 ms
 * started at time 0 is then half way. Most tests start tweens on the shared box, step with at()
 * and compare; callbacks made by note() write to one log, whose order is part of what is checked.
 */
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// The member order matters: engine is built on clock, and tweens and box come from engine.
struct TweenTest : ::testing::Test {
    VirtualClock clock;
    Engine engine{clock};
    Tweens& tweens = engine.tweens();
    Ref<Rect> box = engine.display().newRect({}, 0, 0, 10, 10);
    std::vector<std::string> log;

    // The callback captures the fixture and appends to its log, so it must not run after the test
    // has ended.
    TweenCallback note(std::string what) {
        return [this, what](Ref<DisplayObject>) { log.push_back(what); };
    }
    // Advances to an exact time (a frame start) so samples are exact.
    void at(std::int64_t frame) { engine.advance(static_cast<double>(frameStart(frame) - clock.now()) / 1000.0); }
};

} // namespace

TEST_F(TweenTest, ToMovesWithEasingAndEndsExactlyOnTarget) {
    box->x = 100;
    TweenParams p{.x = 400.0, .alpha = 0.0, .time = 1000, .transition = easing::outQuad};
    p.onComplete = note("complete");
    auto h = tweens.to(box, p);
    at(30);  // 500 ms
    // outQuad(0.5) is 0.75, so x has covered 225 of its 300 units and stands at 325, while alpha
    // has dropped by 0.75 from 1.
    EXPECT_NEAR(box->x, 100 + 300 * 0.75, 1e-9);
    EXPECT_NEAR(box->alpha, 0.25, 1e-9);
    EXPECT_TRUE(tweens.isActive(h));
    at(61);
    // Compared with EXPECT_EQ, not EXPECT_NEAR: the end must be the target itself, with no
    // rounding left from the interpolation.
    EXPECT_EQ(box->x, 400);
    EXPECT_EQ(box->alpha, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
    EXPECT_FALSE(tweens.isActive(h));
}

TEST_F(TweenTest, FromAndByReadStartValuesWhenTheDelayEnds) {
    box->x = 10;
    box->y = 20;
    tweens.from(box, {.x = 0.0, .time = 600, .delay = 400});
    tweens.by(box, {.y = 100.0, .time = 600, .delay = 400});
    box->y = 50;  // changed during the delay: counts
    at(12);       // 200 ms: still in the delay, untouched
    EXPECT_EQ(box->x, 10);
    EXPECT_EQ(box->y, 50);
    // Both trips run from 400 to 1000 ms. x goes from 0 back to its own 10 and is at 5; y goes
    // from 50 to 150 and is at 100. Had by() read y when it was called, y would be 70 here.
    at(42);  // 700 ms: half way
    EXPECT_NEAR(box->x, 5, 1e-9);
    EXPECT_NEAR(box->y, 100, 1e-9);
    at(61);
    EXPECT_EQ(box->x, 10);
    EXPECT_EQ(box->y, 150);
}

TEST_F(TweenTest, ContinuousLoopOfTwoTripsComesBackEachTime) {
    box->y = 0;
    TweenParams p{.y = 100.0, .time = 1000, .transition = easing::continuousLoop, .iterations = 2};
    p.onStart = note("start");
    p.onRepeat = note("repeat");
    p.onComplete = note("complete");
    tweens.to(box, p);
    struct Sample {
        std::int64_t frame;
        double y;
    };
    // Frame 15 is a quarter of the first trip, where continuousLoop gives 0.5 and y is 50. Frame
    // 60 is the border between the trips, and the second one repeats the same values.
    for (Sample s : {Sample{15, 50}, Sample{30, 100}, Sample{45, 50}, Sample{60, 0}, Sample{75, 50}, Sample{90, 100},
                     Sample{105, 50}}) {
        at(s.frame);
        EXPECT_NEAR(box->y, s.y, 1e-9) << "frame " << s.frame;
    }
    at(125);
    EXPECT_EQ(box->y, 0);
    // Two trips have one border, hence a single "repeat"; "start" is not logged again for the
    // second trip.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "repeat", "complete"}));
}

TEST_F(TweenTest, EndlessIterationsRestartFromStart) {
    box->alpha = 1;
    tweens.to(box, {.alpha = 0.0, .time = 1000, .iterations = 0});
    at(30);
    EXPECT_NEAR(box->alpha, 0.5, 1e-9);
    at(630);  // 10.5 s
    // Ten whole trips have passed and the eleventh is half done. Each trip begins again at alpha
    // 1, so the value matches that of frame 30.
    EXPECT_NEAR(box->alpha, 0.5, 1e-9);
    EXPECT_EQ(tweens.count(), 1u);
}

TEST_F(TweenTest, RemovedTargetEndsSilently) {
    TweenParams p{.x = 100.0, .time = 1000};
    p.onComplete = note("complete");
    p.onCancel = note("cancel");
    auto h = tweens.to(box, p);
    at(30);
    box->removeSelf();
    // The handle is inactive right after the removal, before another frame has run.
    EXPECT_FALSE(tweens.isActive(h));
    at(90);
    // Removal is neither completion nor cancellation: a callback for either would have left an
    // entry.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_FALSE(tweens.to(box, {.x = 1.0}).valid());  // nothing starts on a dead target
}

TEST_F(TweenTest, CancelByTagTargetAndAll) {
    auto other = engine.display().newRect({}, 0, 0, 1, 1);
    auto mk = [&](Ref<DisplayObject> t, std::string tag, std::string name) {
        TweenParams p{.x = 100.0, .time = 1000, .tag = std::move(tag)};
        p.onCancel = note("cancel " + name);
        return tweens.to(t, p);
    };
    mk(box, "scene", "a");
    mk(other, "scene", "b");
    mk(box, "fx", "c");
    auto d = mk(other, "fx", "d");
    at(10);
    EXPECT_EQ(tweens.cancelTag("scene"), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"cancel a", "cancel b"}));
    // The box had two tweens, but "a" went with its tag above, so only "c" is left to count.
    EXPECT_EQ(tweens.cancelTarget(box), 1);
    EXPECT_EQ(log.back(), "cancel c");
    EXPECT_EQ(tweens.cancelTag("scene"), 0);
    EXPECT_TRUE(tweens.isActive(d));
    mk(box, "", "e");
    // The two are "d" and the untagged "e", which no tag call was used to reach.
    EXPECT_EQ(tweens.cancelAll(), 2);
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_FALSE(tweens.cancel(d));
}

TEST_F(TweenTest, CancelWithinReachesTheRootAndEverythingInsideItOnly) {
    auto root = engine.display().newGroup({});
    auto inner = engine.display().newGroup(root);
    auto deep = engine.display().newRect(inner, 0, 0, 1, 1);
    auto mk = [&](Ref<DisplayObject> t, std::string name) {
        // The tag is the same for all three, so the survival of "outside" shows that the reach
        // depends on the group tree and not on the tag.
        TweenParams p{.x = 100.0, .time = 1000, .tag = "any"};
        p.onCancel = note("cancel " + name);
        return tweens.to(t, p);
    };
    mk(root, "root");
    mk(deep, "deep");
    auto outside = mk(box, "outside");
    // "deep" sits two levels below root, so the search has to go past direct children.
    EXPECT_EQ(tweens.cancelWithin(*root), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"cancel root", "cancel deep"}));
    EXPECT_TRUE(tweens.isActive(outside));
    // The only tween inside inner was already cancelled through root.
    EXPECT_EQ(tweens.cancelWithin(*inner), 0);
}

TEST_F(TweenTest, PauseAndResumeKeepTheTimeline) {
    TweenParams p{.x = 100.0, .time = 1000, .tag = "t"};
    p.onPause = note("pause");
    p.onResume = note("resume");
    auto h = tweens.to(box, p);
    at(30);
    EXPECT_EQ(tweens.pauseTag("t"), 1);
    EXPECT_FALSE(tweens.pause(h));  // already paused: nothing, no callback
    EXPECT_TRUE(tweens.isPaused(h));
    at(300);
    EXPECT_NEAR(box->x, 50, 1e-9);
    EXPECT_TRUE(tweens.resume(h));
    EXPECT_FALSE(tweens.resume(h));
    at(315);
    // The 270 frames spent paused do not count: 500 ms before the pause and 15 frames, or 250 ms,
    // after it make 750 ms of the trip.
    EXPECT_NEAR(box->x, 75, 1e-9);
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(TweenTest, PauseAllReportsOnlyWhatItPausedAndAResumeHookMayPauseAgain) {
    auto a = tweens.to(box, {.x = 100.0, .time = 1000});
    auto b = tweens.to(box, {.y = 100.0, .time = 1000});
    tweens.pause(b);
    std::vector<TweenHandle> paused;
    // b was paused beforehand, so it is neither counted nor listed; a caller can later resume just
    // what this call stopped.
    EXPECT_EQ(tweens.pauseAll(&paused), 1);
    EXPECT_EQ(paused, (std::vector<TweenHandle>{a}));

    // A tween that pauses itself again whenever something resumes it.
    TweenHandle stubborn;
    TweenParams p{.rotation = 90.0, .time = 1000};
    // Captures the handle by reference because it is assigned only after to() returns.
    p.onResume = [&](Ref<DisplayObject>) { tweens.pause(stubborn); };
    stubborn = tweens.to(box, p);
    tweens.pause(stubborn);
    // The hook pauses its tween while resumeAll is still at work; the call must still end, and
    // must still resume a.
    tweens.resumeAll();
    EXPECT_TRUE(tweens.isPaused(stubborn));
    EXPECT_FALSE(tweens.isPaused(a));
}

TEST_F(TweenTest, CustomEasingAndCallbacksThatCancelThemselves) {
    TweenHandle h;
    TweenParams p{.x = 100.0, .time = 1000, .transition = [](double q) { return q * q * q; }};
    // h is captured by reference, since the params are filled in before the tween has a handle.
    p.onRepeat = [&](Ref<DisplayObject>) { tweens.cancel(h); };
    p.iterations = 3;
    h = tweens.to(box, p);
    at(30);
    EXPECT_NEAR(box->x, 12.5, 1e-9);
    at(90);  // first repeat cancels it
    EXPECT_FALSE(tweens.isActive(h));
    // Where exactly x stops is left open; the test asks only that it no longer moves.
    double stopped = box->x;
    at(150);
    EXPECT_EQ(box->x, stopped);
}

TEST_F(TweenTest, ZeroTimeJumpsToTargetOnTheNextFrame) {
    TweenParams p{.x = 42.0, .time = 0};
    p.onComplete = note("complete");
    tweens.to(box, p);
    // Starting the tween writes nothing, even with zero time; the value changes when a frame runs,
    // and 17 ms is just enough for one.
    EXPECT_EQ(box->x, 0);
    engine.advance(17);
    EXPECT_EQ(box->x, 42);
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenTest, PausedDuringItsDelayStartsLaterByThePause) {
    TweenParams p{.x = 100.0, .time = 1000, .delay = 500};
    p.onStart = note("start");
    auto h = tweens.to(box, p);
    at(15);  // 250 ms into the delay
    // Pausing has to hold back the delay as well as the trip: the delay would otherwise run out at
    // 500 ms, frame 30, during the pause.
    tweens.pause(h);
    at(75);  // paused for 1 s
    tweens.resume(h);
    at(89);  // 1483 ms: 17 ms short of the delay's end (500 + 1000 paused)
    EXPECT_TRUE(log.empty());
    at(120);  // 2000 ms: half a second into the trip
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_NEAR(box->x, 50, 1e-9);
}

// Freed slots are taken back last-freed-first; the update order must not follow them.
TEST_F(TweenTest, TweensUpdateInTheOrderTheyWereStartedWhateverSlotsTheyTook) {
    for (int i = 0; i < 3; ++i) tweens.to(box, {.alpha = 0.5, .time = 0});
    engine.advance(50);  // all three done: their slots are free
    // These take the three freed slots in reverse, so an update that went by slot number could log
    // them in another order.
    for (const char* name : {"a", "b", "c"}) tweens.to(box, {.x = 100.0, .time = 1000, .onStart = note(name)});
    engine.advance(17);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));

    // Two tweens of one property: the later one writes last and wins in every frame.
    tweens.cancelAll();
    box->y = 0;
    tweens.to(box, {.y = 100.0, .time = 1000});
    tweens.to(box, {.y = -100.0, .time = 1000});
    // Half way, the first tween alone would bring y near 50 and the second alone near -50, so the
    // sign shows which wrote last.
    engine.advance(500);
    EXPECT_LT(box->y, 0);
}
