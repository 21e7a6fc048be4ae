/*
 * Checks three kinds of button: a labelled rectangle, a picture with its own hit area, and an
 * image that shrinks while pressed. Touches go through the engine's input, followed by about a
 * frame of time, and the tests then read colours and scales from the button's parts. For the first
 * two kinds the pushed look ends by itself after a while even when the finger stays down. The
 * action comes with the release.
 */
#include "game/modu/push_button.h"

#include "engine/input/input.h"
#include "game/app.h"
#include "library_display_fixture.h"

namespace {

using namespace game;

// Turns a grey level from 0 to 255 into the engine's range of 0 to 1, with the opacity given
// apart.
eng::Color grey(double v, double a = 1) { return eng::Color::clamped(v / 255, v / 255, v / 255, a); }

class PushButtonTest : public library_test::LibraryDisplayTest {
protected:
    // Uses finger 0 throughout, so a Began has to be followed by an Ended before the next press
    // can count as a new one.
    void touch(eng::TouchPhase phase, double x, double y) {
        host.engine().input().pushTouch(phase, 0, x, y);
        host.advance(17);
    }
};

TEST_F(PushButtonTest, RectWithOnlyAPlaceIsWhiteWithTheBlackDefaultLabel) {
    auto b = btn::newRect({.x = 100, .y = 200});
    EXPECT_EQ(b.label->text(), "ボタン１");
    EXPECT_DOUBLE_EQ(b.label->fontSize(), 18);
    EXPECT_EQ(b.label->fillColor(), grey(0));
    EXPECT_EQ(b.rect->fillColor(), grey(255));
    // With no size given, the rectangle is measured from its label plus 20 each way.
    EXPECT_DOUBLE_EQ(b.rect->width(), b.label->measured().width + 20);
    EXPECT_DOUBLE_EQ(b.rect->height(), b.label->measured().height + 20);
    // The label sits on the rectangle's centre.
    EXPECT_NEAR(centreOf(*b.label).x, centreOf(*b.rect).x, 1e-6);
    // x is the left edge here, not the centre, hence the added half width.
    EXPECT_NEAR(centreOf(*b.rect).x, 100 + b.rect->width() / 2, 1e-6);
}

TEST_F(PushButtonTest, PushedColoursFromTheTouchUntilItEndsAndTheActionOnRelease) {
    int actions = 0;
    auto b = btn::newRect({.x = 100, .y = 100, .width = 200, .height = 80, .color = btn::Color255{100, 150, 200},
                           .pushedColor = btn::Color255{10, 20, 30}, .action = [&] { ++actions; }});
    const auto normal = btn::fromColor255({100, 150, 200});
    // The centre of the button: 100 + 200 / 2 and 100 + 80 / 2.
    touch(eng::TouchPhase::Began, 200, 140);
    EXPECT_EQ(b.rect->fillColor(), btn::fromColor255({10, 20, 30}));
    EXPECT_EQ(b.label->fillColor(), grey(255));
    // About 117 ms after the touch the button must still look pushed, as the limit is 230 ms.
    host.advance(100);
    EXPECT_EQ(b.rect->fillColor(), btn::fromColor255({10, 20, 30}));
    touch(eng::TouchPhase::Ended, 200, 140);
    EXPECT_EQ(b.rect->fillColor(), normal);
    EXPECT_EQ(b.label->fillColor(), grey(0));
    EXPECT_EQ(actions, 1);

    // Held on: the normal look is back after 230 ms at the latest.
    touch(eng::TouchPhase::Began, 200, 140);
    // No Ended is sent. 17 + 250 = 267 ms is past the limit, so the timer alone brings the look
    // back.
    host.advance(250);
    EXPECT_EQ(b.rect->fillColor(), normal);
}

TEST_F(PushButtonTest, WithoutAPushedColourTheTintIsEightyPercentOfTheColour) {
    auto b = btn::newRect({.x = 0, .y = 0, .width = 100, .height = 100, .color = btn::Color255{200, 101, 50}});
    touch(eng::TouchPhase::Began, 50, 50);
    // Each part is multiplied by 0.8 and cut to a whole number: 101 gives 80.8 and so 80.
    EXPECT_EQ(b.rect->fillColor(), btn::fromColor255({160, 80, 40}));
    host.advance(250);
    EXPECT_EQ(b.rect->fillColor(), btn::fromColor255({200, 101, 50}));
}

TEST_F(PushButtonTest, AFilterTakesTheTouchesInsteadOfTheRectangle) {
    int actions = 0;
    // The rectangle is drawn at one place and touched at another, so a tap on what the player sees
    // must do nothing.
    btn::newRect({.x = 0, .y = 0, .width = 100, .height = 100,
                           .filter = btn::Area{.x = 300, .y = 300, .width = 50, .height = 50}, .action = [&] { ++actions; }});
    host.tap(50, 50);
    EXPECT_EQ(actions, 0);
    host.tap(300, 300);
    EXPECT_EQ(actions, 1);
}

TEST_F(PushButtonTest, PushImageTintsWhileTouchedAndActsOnTapThroughFillterFirst) {
    int actions = 0;
    auto b = btn::newPushImage({.image = "images/native/play_button.png", .x = 320, .y = 500,
                                .fillter = btn::Area{.x = 100, .y = 100, .width = 40, .height = 40},
                                .filter = btn::Area{.x = 500, .y = 900, .width = 40, .height = 40},
                                .action = [&] { ++actions; }});
    // Both areas are given, and the hit area lies at the first one. Here x is the centre, unlike
    // the left edge of newRect.
    EXPECT_NEAR(centreOf(*b.hitArea).x, 100, 1e-6);
    touch(eng::TouchPhase::Began, 100, 100);
    EXPECT_EQ(b.picture->fillColor(), grey(180));
    host.advance(250);
    EXPECT_EQ(b.picture->fillColor(), grey(255));
    host.tap(100, 100);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(b.picture->fillColor(), grey(255));
    // The area passed as filter has no effect when fillter is present, so the count stays at 1.
    host.tap(500, 900);
    EXPECT_EQ(actions, 1);

    // Without a hit area: 20 wider and taller than the picture, around it; mirrored on request.
    auto plain = btn::newPushImage({.image = "images/native/play_button.png", .x = 320, .y = 800, .horizontal = 1});
    EXPECT_DOUBLE_EQ(plain.hitArea->width(), plain.picture->width() + 20);
    // A negative scale is what mirrors the picture.
    EXPECT_LT(plain.picture->xScale, 0);
}

TEST_F(PushButtonTest, ImageListenersBringThePushedLook) {
    auto b = btn::newImage({.image = "images/native/close_button.png", .x = 320, .y = 500});
    int taps = 0;
    // The listener is added through the button itself, and the pushed look is expected along with
    // the call to it.
    b.addTapListener([&](const eng::TapEvent&) { return ++taps, true; });
    touch(eng::TouchPhase::Began, 320, 500);
    host.advance(20);
    // Pressed, the picture shrinks to 0.98 and turns grey at an opacity of 0.7; both must be
    // undone after the release.
    EXPECT_DOUBLE_EQ(b.picture()->xScale, 0.98);
    EXPECT_EQ(b.picture()->fillColor(), grey(210, 0.7));
    touch(eng::TouchPhase::Ended, 320, 500);
    host.advance(20);
    EXPECT_DOUBLE_EQ(b.picture()->xScale, 1);
    EXPECT_EQ(b.picture()->fillColor(), grey(255));
    EXPECT_EQ(taps, 1);
}

} // namespace
