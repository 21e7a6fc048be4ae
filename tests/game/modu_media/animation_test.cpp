/*
 * Checks the ready-made motions of game::Animation by starting one, advancing the host's clock and
 * reading the object's place, scale or alpha at chosen moments. The motions run on the engine's
 * tweens and timers, so nothing moves until advance is called, and successive advances add up to
 * the time since the start. Besides the path itself, the tests cover how a motion ends: on
 * completion, by cancelling its tag or timer, or because its object was removed. Tolerances allow
 * for frames that do not land exactly on the checked moment.
 */
#include "game/views/animation.h"

#include "game/app.h"
#include "game/modu/timer_table.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Obj = eng::Ref<eng::DisplayObject>;

class AnimationTest : public ::testing::Test {
protected:
    // Each test starts with the box at (100, 500), the origin of the expected positions below.
    AnimationTest() { box = host.engine().display().newRect({}, 100, 500, 20, 20); }
    game::Animation& animation() { return host.app().animation; }

    test::TestHost host;
    eng::Ref<eng::Rect> box;
};

TEST_F(AnimationTest, WalkMovesWithABobDownAndBackThatStopsOnArrival) {
    int arrived = 0;
    animation().walk(box, {.x = 300, .time = 1000, .onComplete = [&] { ++arrived; }});
    // A quarter of the way from 100 to 300 is 150.
    host.advance(250);
    EXPECT_NEAR(box->x, 150, 0.5);
    EXPECT_NEAR(box->y, 510, 0.5);  // the bob's bottom at half of its 500 ms trip
    host.advance(250);
    EXPECT_NEAR(box->y, 500, 0.5);
    host.advance(500);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(box->x, 300, 0.5);
    host.advance(250);
    EXPECT_NEAR(box->y, 500, 0.5);  // no bob after arrival
}

// Both tweens of a walk write y: the bob, started last, owns it on the way, whatever slots
// earlier tweens freed, and the target's y is reached on arrival.
TEST_F(AnimationTest, WalkWithAYTargetBobsOnTheWayAndArrivesAtTheTarget) {
    auto other = host.engine().display().newRect({}, 0, 0, 10, 10);
    for (int i = 0; i < 3; ++i) host.engine().tweens().to(other, {.alpha = 0.5, .time = 0});
    host.advance(50);  // their slots are free again, the last freed first
    int arrived = 0;
    animation().walk(box, {.x = 300, .y = 700, .time = 1000, .onComplete = [&] { ++arrived; }});
    host.advance(250);
    EXPECT_NEAR(box->x, 150, 0.5);
    // A y tween moving as steadily as x would already be at 550 here; 510 shows that the bob is
    // the one in charge.
    EXPECT_NEAR(box->y, 510, 0.5);
    // At 750 ms the second bob is at its lowest, again 10 below the starting y and not below the
    // path to 700.
    host.advance(500);
    EXPECT_NEAR(box->y, 510, 0.5);
    host.advance(250);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(box->x, 300, 0.5);
    EXPECT_NEAR(box->y, 700, 0.5);
    host.advance(250);
    EXPECT_NEAR(box->y, 700, 0.5);  // no bob after arrival
}

TEST_F(AnimationTest, ReverseObjMirrorsAndMirrorsBack) {
    box->xScale = 0.5;
    animation().reverseObj(box);
    EXPECT_EQ(box->xScale, -0.5);
    EXPECT_EQ(box->yScale, 1);
    animation().reverseObj(box);
    EXPECT_EQ(box->xScale, 0.5);
    box->removeSelf();
    animation().reverseObj(box);  // gone: nothing to do
}

TEST_F(AnimationTest, MotionsStartedInOneFrameKeepTagsOfTheirOwn) {
    auto other = host.engine().display().newRect({}, 100, 700, 20, 20);
    animation().walk(box, {.x = 200, .time = 500});
    animation().walk(other, {.x = 400, .time = 1000});
    // The box arrives at 500 ms and its tweens are cancelled; the other must travel on, reaching
    // 100 + 300 * 0.75 = 325.
    host.advance(750);
    EXPECT_NEAR(other->x, 325, 0.5);  // the first arrival cancelled only its own tweens
}

TEST_F(AnimationTest, WalkOnARemovedObjectDoesNothing) {
    // Even the completion call is left out when the object is already gone.
    int arrived = 0;
    box->removeSelf();
    animation().walk(box, {.x = 300, .onComplete = [&] { ++arrived; }});
    host.advance(1000);
    EXPECT_EQ(arrived, 0);
}

TEST_F(AnimationTest, PyonpyonHopsItsIterationsAndCompletesOnce) {
    int done = 0;
    animation().pyonpyon(box, {.iterations = 3, .onComplete = [&] { ++done; }});
    // Each hop is 100 ms up by 20 and 100 ms down, so three iterations fill these six steps.
    const double ys[] = {480, 500, 480, 500, 480, 500};
    for (double y : ys) {
        host.advance(100);
        EXPECT_NEAR(box->y, y, 0.5);
    }
    EXPECT_EQ(done, 1);
}

TEST_F(AnimationTest, UrouroPacesAndMirrorsAndAnObjectRemovedMidLapStaysPut) {
    // x is a distance and not a place: the box walks from 100 to 200, turns round and walks back.
    eng::TimerHandle t = animation().urouro(box, {.x = 100, .time = 500});
    host.advance(500);
    EXPECT_NEAR(box->x, 200, 0.5);
    EXPECT_EQ(box->xScale, -1);
    host.advance(500);
    EXPECT_NEAR(box->x, 100, 0.5);
    host.advance(100);  // the next lap at 1100 ms restores the scale
    EXPECT_EQ(box->xScale, 1);
    host.advance(200);
    box->removeSelf();
    host.advance(3000);
    // Removing the object does not end the repeating timer, so whoever started it has to cancel
    // the handle.
    EXPECT_TRUE(host.engine().timers().isPending(t));
    host.engine().timers().cancel(t);
}

TEST_F(AnimationTest, VibeStaysInItsDirectionsAndASecondShakeReturnsToTheFirstStart) {
    int done = 0;
    // Ten shakes 20 ms apart, each at most 5 away; with "left" and "up" the box may only go below
    // its starting x and y.
    animation().vibeObj(box, [&] { ++done; }, 10, 5, {"left", "up"});
    for (int i = 0; i < 9; ++i) {
        host.advance(20);
        EXPECT_LE(box->x, 100);
        EXPECT_GE(box->x, 95);
        EXPECT_LE(box->y, 500);
        EXPECT_GE(box->y, 495);
    }
    // The tenth tick puts the box back exactly; the callback follows only after a further 100 ms.
    host.advance(20);
    EXPECT_EQ(box->x, 100);
    EXPECT_EQ(box->y, 500);
    EXPECT_EQ(done, 0);
    host.advance(100);
    EXPECT_EQ(done, 1);

    animation().vibeObj(box, nullptr, 10);
    host.advance(100);  // caught mid-shake
    // The second shake starts while the box is displaced. It must go back to the place the first
    // shake started from, or repeated shakes would make the box drift.
    animation().vibeObj(box, nullptr, 20);
    host.advance(500);
    EXPECT_EQ(box->x, 100);
    EXPECT_EQ(box->y, 500);
    // The "status" entry may not outlive the shake.
    EXPECT_FALSE(box->data().has("status"));
}

TEST_F(AnimationTest, VibeDrawsFromTheAppsRandomSourceSoASeedRepeatsAShake) {
    auto shake = [&](std::uint32_t seed) {
        host.app().random.seed(seed);
        animation().vibeObj(box, nullptr, 10, 5);
        // Every place it takes, frame by frame, once (frames and ticks need not line up).
        std::vector<std::pair<double, double>> places;
        // Twenty frames of 17 ms are 340 ms, longer than the ten shakes, so the box is back at its
        // start before the next call records its own places.
        for (int frame = 0; frame < 20; ++frame) {
            host.advance(17);
            if (places.empty() || places.back() != std::pair(box->x, box->y)) places.emplace_back(box->x, box->y);
        }
        return places;
    };
    const auto first = shake(7);
    EXPECT_EQ(shake(7), first);
    EXPECT_NE(shake(8), first);
}

TEST_F(AnimationTest, VibeGivesItsLastTimerToTheCallersTable) {
    game::TimerTable timers;
    int done = 0;
    animation().vibeObj(box, [&] { ++done; }, 3, 5, {"up"}, &timers);
    // Three shakes end at 60 ms, so at 80 ms only the wait before the callback is left.
    host.advance(80);  // shaken and back; the 100 ms wait is in the table
    // Cancelling the table drops the callback, but the box has already been put back.
    timers.cancelAll();
    host.advance(300);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(box->y, 500);
}

TEST_F(AnimationTest, ParaparaCallsTheSecondFirstThenAlternates) {
    std::string calls;
    eng::TimerHandle t = animation().paraparaAnim([&] { calls += "1"; }, [&] { calls += "2"; }, 100);
    // Four whole intervals of 100 ms fit into 450 ms, and the first call comes after one interval,
    // not at once.
    host.advance(450);
    EXPECT_EQ(calls, "2121");
    host.engine().timers().cancel(t);
    host.advance(300);
    EXPECT_EQ(calls, "2121");
}

TEST_F(AnimationTest, ZoomInCentresThePointAndZoomOutWithoutArgumentsUndoesIt) {
    auto layer = host.engine().display().newGroup();
    animation().zoomIn({.group = layer, .x = 100, .y = 200, .zoomScale = 2, .time = 700});
    host.advance(700);
    // The point lands on the screen's centre, half of 640 by 1136. With scale 2 the layer has to
    // move to 320 - 200 = 120 and 568 - 400 = 168.
    EXPECT_NEAR(layer->x + 100 * layer->xScale, 320, 0.01);
    EXPECT_NEAR(layer->y + 200 * layer->yScale, 568, 0.01);
    EXPECT_EQ(animation().zoomGroup, layer);
    animation().zoomOut();
    host.advance(350);
    EXPECT_LT(layer->xScale, 1.5);  // outBack: past half way at half time
    host.advance(350);
    EXPECT_NEAR(layer->xScale, 1, 1e-9);
    EXPECT_NEAR(layer->x, 0, 1e-9);
    EXPECT_NEAR(layer->y, 0, 1e-9);
    // The stored group is cleared when the zoom is undone, which is what makes the second zoomOut
    // below do nothing.
    EXPECT_FALSE(animation().zoomGroup);
    animation().zoomOut();  // nothing stored: nothing to do
}

TEST_F(AnimationTest, FadeBlackFilterCoversEverythingHoldsAndTakesTaps) {
    int below = 0, black = 0;
    // The box lies under the tapped point, so its count tells whether a tap got through the cover.
    box->addTapListener([&](const eng::TapEvent&) { return ++below, true; });
    animation().showFadeBlackFilter({}, std::nullopt, [&] { ++black; });
    auto* root = host.engine().root().get();
    // The last child is drawn on top, so this is the cover just added.
    eng::DisplayObject* cover = root->child(root->numChildren() - 1);
    ASSERT_EQ(cover->kind(), eng::DisplayKind::Rect);
    EXPECT_EQ(cover->width(), 640);
    host.advance(250);
    EXPECT_NEAR(cover->alpha, 0.5, 0.04);  // within a frame
    host.tap(100, 500);
    EXPECT_EQ(below, 0);
    host.advance(250);
    EXPECT_EQ(black, 1);
    host.advance(980);  // the tap took a frame: now 1497 ms
    EXPECT_NEAR(cover->alpha, 1, 0.02);  // held for a second
    // The fade in ends at 500 ms and the hold at 1500 ms, so 1750 ms is half way through the fade
    // out.
    host.advance(253);
    EXPECT_NEAR(cover->alpha, 0.5, 0.04);  // within a frame
    host.advance(300);
    host.tap(100, 500);
    EXPECT_EQ(below, 1);  // the cover is gone
}

// A scene's hide cancels the tweens of its tag: the cover goes with its fade, in or out.
TEST_F(AnimationTest, FadeBlackFilterCancelledByItsTagLeavesNoCoverBehind) {
    int below = 0;
    box->addTapListener([&](const eng::TapEvent&) { return ++below, true; });
    // 250 ms falls inside the 500 ms fade in, before black is called; at 1000 ms it has been
    // called and the cover is fully black.
    for (double cancelAt : {250.0, 1000.0}) {
        SCOPED_TRACE(cancelAt);
        auto* root = host.engine().root().get();
        const std::size_t before = root->numChildren();
        int black = 0;
        animation().showFadeBlackFilter({}, 500, [&] { ++black; }, 1000, "scenes.test");
        EXPECT_EQ(root->numChildren(), before + 1);
        host.advance(cancelAt);
        host.engine().tweens().cancelTag("scenes.test");
        EXPECT_EQ(black, cancelAt < 500 ? 0 : 1);
        // The cover goes within one frame of the cancel.
        host.advance(17);
        EXPECT_EQ(root->numChildren(), before);
        // The count runs on over both rounds, so the tap is checked against its value just before.
        const int tapped = below;
        host.tap(100, 500);
        EXPECT_EQ(below, tapped + 1);
    }
}

TEST_F(AnimationTest, BackgroundScrollsEndlesslyFromZero) {
    animation().moveBackgroudLayer(box, {.time = 4000, .x = 1280});
    // The scroll places the layer at 0 itself, whatever x it had before (100 here).
    EXPECT_EQ(box->x, 0);
    host.advance(2000);
    EXPECT_NEAR(box->x, -640, 0.5);
    // At 5000 ms the layer has jumped back to 0 once and is 1000 ms into its second round: a
    // quarter of 1280 is 320.
    host.advance(3000);
    EXPECT_NEAR(box->x, -320, 1);  // second round
}

TEST_F(AnimationTest, FishSwimsOutAndBackUntilItsTagIsCancelled) {
    int laps = 0;
    const std::string tag = animation().fishSwim(box, {.onComplete = [&] { ++laps; }});
    host.advance(200);
    EXPECT_NEAR(box->x, 200, 0.5);
    // Half of the return time covers only a quarter of the way with in-quad, so the box is at 200
    // - 25 = 175.
    host.advance(1100);
    EXPECT_NEAR(box->x, 200 - 100 * 0.25, 1);  // in-quad at half way back
    host.advance(100);
    EXPECT_NEAR(box->x, 100, 0.5);
    EXPECT_EQ(laps, 1);
    host.advance(100);
    // The swim repeats without end, and the returned tag is the way to stop it. The box stays
    // where it was caught, and no further lap is reported.
    host.engine().tweens().cancelTag(tag);
    const double x = box->x;
    host.advance(2000);
    EXPECT_EQ(box->x, x);
    EXPECT_EQ(laps, 1);
}

TEST_F(AnimationTest, YajirobeRocksAndBiyonSquashesBack) {
    animation().yajirobe(box, {.time = 100, .angle = 10});
    // One swing per 100 ms: out to one side, back through the middle, out to the other side, and
    // round again.
    const double angles[] = {10, 0, -10, 0, 10};
    for (double a : angles) {
        host.advance(100);
        EXPECT_NEAR(box->rotation, a, 0.01);
    }
    auto other = host.engine().display().newRect({}, 0, 0, 10, 10);
    // The squash takes 100 ms and the return to a scale of 1 another 100 ms.
    animation().biyon(other, {.xScale = 1.5, .yScale = 0.5});
    host.advance(100);
    EXPECT_NEAR(other->xScale, 1.5, 0.01);
    host.advance(100);
    EXPECT_NEAR(other->xScale, 1, 0.01);
    EXPECT_NEAR(other->yScale, 1, 0.01);
}

TEST_F(AnimationTest, KemuriPuffsOnceInTheGivenGroupAndGoes) {
    // The parent folder must exist first, because the recursive copy creates only the last level
    // of its target.
    std::filesystem::create_directories(host.resourceDir() / "skelo_data");
    std::filesystem::copy(test::buildResources() / "skelo_data/common", host.resourceDir() / "skelo_data/common",
                          std::filesystem::copy_options::recursive);
    auto layer = host.engine().display().newGroup();
    eng::Ref<eng::Group> puff = animation().kemuri({.group = layer, .x = 50, .y = 60});
    ASSERT_TRUE(puff);
    EXPECT_EQ(puff->parent(), layer.get());
    ASSERT_EQ(puff->numChildren(), 1u);
    EXPECT_EQ(puff->child(0)->name, "kemuri_anim.json");
    // The position goes to the skeleton inside the puff.
    EXPECT_EQ(puff->child(0)->x, 50);
    host.advance(100);
    EXPECT_TRUE(puff->child(0)->isVisible);
    host.advance(900);  // "jump" lasts 0.8 s
    // The Ref turns false once the puff has removed itself, so holding it does not keep the puff
    // on screen.
    EXPECT_FALSE(puff);

    // One whose layer goes first goes with it; one still playing when the app goes.
    eng::Ref<eng::Group> inLayer = animation().kemuri({.group = layer});
    // Without a group the puff goes to the root, so removing the layer leaves it playing.
    eng::Ref<eng::Group> onTop = animation().kemuri({.x = 10, .y = 10});
    layer->removeSelf();
    host.advance(100);
    EXPECT_FALSE(inLayer);
    ASSERT_TRUE(onTop);
    EXPECT_EQ(onTop->parent(), host.engine().root().get());
    EXPECT_TRUE(onTop->child(0)->isVisible);
}

} // namespace
