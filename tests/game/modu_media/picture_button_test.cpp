/*
 * Tests tappable pictures that can show a second picture while pressed, the variants that fetch
 * their pictures first or widen the tap area, and a filter that blocks input. The fixture puts a
 * full-screen rectangle in the same group beneath them to count the taps and touches that pass
 * through. Touch tests push a phase into the input and then advance the clock, so that it is
 * handled before the screen is looked at.
 */
#include "game/modu/picture_button.h"

#include "engine/display/transform.h"
#include "engine/host/display_query.h"
#include "game/app.h"
#include "game/modu/black_filter.h"
#include "media_fixture.h"
#include "support/loopback_server.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

namespace {

using eng::BaseDir;
using game::PictureButton;

class PictureButtonTest : public ::testing::Test {
protected:
    PictureButtonTest() {
        host.writeResource("btn/normal.png", media_test::pngBytes(40, 20));
        host.writeResource("btn/pushed.png", media_test::pngBytes(40, 20, 20, 20, 200));
        group = host.engine().display().newGroup();
        // What lies below the buttons: counts the taps and touches that reach it.
        auto below = host.engine().display().newRect(group, 320, 568, 640, 1136);
        below->addTapListener([this](const eng::TapEvent&) { return ++tapsBelow, true; });
        below->addTouchListener([this](const eng::TouchEvent&) { return ++touchesBelow, true; });
    }
    // Returns a description, not a button, so a test can change single fields before anything is
    // put on the screen.
    PictureButton button(std::string pushed = "btn/pushed.png") {
        PictureButton b;
        b.image = "btn/normal.png";
        b.pushed = std::move(pushed);
        b.x = 100;
        b.y = 200;
        b.group = group;
        b.releaseAction = [this] { ++released; };
        return b;
    }
    // Returns null when no visible picture ends with the suffix, which is how tests prove that a
    // picture is gone.
    const eng::DisplayObject* shown(std::string_view suffix) {
        auto all = eng::visibleObjects(*host.engine().root());
        const eng::VisibleObject* v = eng::topmostPicture(all, suffix);
        return v ? v->object : nullptr;
    }
    void touch(eng::TouchPhase phase, double x, double y) { host.engine().input().pushTouch(phase, 0, x, y); }

    test::TestHost host;
    eng::Ref<eng::Group> group;
    int released = 0, tapsBelow = 0, touchesBelow = 0;
};

TEST_F(PictureButtonTest, CreateObjectPlacesItsTopLeftCornerAndCentresThePressedPictureOnIt) {
    auto picture = game::createObject(button());
    ASSERT_TRUE(picture);
    eng::Bounds b = eng::contentBounds(*picture);
    EXPECT_DOUBLE_EQ(b.xMin, 100);
    EXPECT_DOUBLE_EQ(b.yMin, 200);
    touch(eng::TouchPhase::Began, 110, 210);
    host.advance(20);
    const eng::DisplayObject* pushed = shown("btn/pushed.png");
    ASSERT_NE(pushed, nullptr);
    eng::Bounds p = eng::contentBounds(*pushed);
    // Both pictures are 40 by 20, so centring the pressed one on the corner (100, 200) puts its
    // own corner at (100 - 20, 200 - 10) = (80, 190).
    EXPECT_DOUBLE_EQ(p.xMin, 80);  // shifted up and left by half its size
    EXPECT_DOUBLE_EQ(p.yMin, 190);
    EXPECT_EQ(pushed->parent(), group.get());
}

TEST_F(PictureButtonTest, CreateObjectWithoutALiveGroupMakesNothing) {
    const std::size_t before = host.engine().root()->numChildren();
    PictureButton noGroup = button();
    // An empty group and a removed group are separate cases, and neither may fall back to drawing
    // on the root.
    noGroup.group = {};
    EXPECT_FALSE(game::createObject(noGroup));
    PictureButton gone = button();
    // This group joins the root and leaves it again, so the root's child count ends where it began
    // unless createObject() adds something.
    gone.group = host.engine().display().newGroup();
    gone.group->removeSelf();
    EXPECT_FALSE(game::createObject(gone));
    host.advance(20);
    EXPECT_EQ(host.engine().root()->numChildren(), before);
    EXPECT_EQ(shown("btn/normal.png"), nullptr);
}

// The pressed picture goes with the touch, or after 300 ms when the finger stays down; the tap
// runs the action; neither is consumed.
TEST_F(PictureButtonTest, ThePressedPictureLastsUntilTheTouchEndsOrAtMost300Ms) {
    ASSERT_TRUE(game::createObject(button()));
    host.tap(110, 210);
    EXPECT_EQ(shown("btn/pushed.png"), nullptr);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(tapsBelow, 1);
    // A tap brings at least a begin and an end, and both pass through the button to the rectangle.
    EXPECT_GE(touchesBelow, 2);

    touch(eng::TouchPhase::Began, 110, 210);
    host.advance(250);
    EXPECT_NE(shown("btn/pushed.png"), nullptr);
    // The finger has now been down for 350 ms, past the limit of 300, so the picture goes without
    // a further touch event.
    host.advance(100);
    EXPECT_EQ(shown("btn/pushed.png"), nullptr);
    host.advance(650);
    // The timer has already taken the picture away, so this late end finds nothing to remove.
    touch(eng::TouchPhase::Ended, 110, 210);
    host.advance(20);
    EXPECT_EQ(shown("btn/pushed.png"), nullptr);

    touch(eng::TouchPhase::Began, 110, 210);
    host.advance(20);
    // A movement of 2 units each way with the finger still down is enough to end the pressed
    // state, well before 300 ms.
    touch(eng::TouchPhase::Moved, 112, 212);
    host.advance(20);
    EXPECT_EQ(shown("btn/pushed.png"), nullptr);
}

TEST_F(PictureButtonTest, ACallersTouchListenerReplacesThePressedPicture) {
    PictureButton b = button();
    int touches = 0;
    // Returning true consumes the touch, which is why the rectangle counts neither the begin nor
    // the end. The tap is a separate event and still runs the release action.
    b.pushedAction = [&](const eng::TouchEvent&) { return ++touches, true; };
    ASSERT_TRUE(game::createObject(b));
    host.tap(110, 210);
    EXPECT_EQ(shown("btn/pushed.png"), nullptr);
    EXPECT_EQ(touches, 2);
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_EQ(released, 1);
}

// Picture addresses: "local://" from the resources, "http://" from the temporary directory under
// the last path component; anything else, or a component that is no plain file name, makes nothing.
TEST_F(PictureButtonTest, PrePrepareResource3TakesLocalAndFetchedAddressesOnly) {
    // The file is put where a download would have stored it, so the http row can make a button
    // without a server answering.
    ASSERT_TRUE(host.files().write(BaseDir::Temporary, "fetched.png", media_test::pngBytes(30, 30)));
    struct Case {
        const char* normal;
        const char* pushed;
        const char* shows;  // "" : no button
        bool pressed;
    };
    // A bad address for either picture rejects the whole button, but an empty pushed address is
    // allowed and means no pressed picture. An https address is not accepted in place of http. The
    // last component .. and the empty one after a closing slash are both refused as file names.
    const Case cases[] = {
        {"local://btn/normal.png", "", "btn/normal.png", false},
        {"local://btn/normal.png", "local://btn/pushed.png", "btn/normal.png", true},
        {"http://127.0.0.1:9/pics/fetched.png", "local://btn/pushed.png", "fetched.png", true},
        {"local://btn/normal.png", "https://127.0.0.1:9/pushed.png", "", false},
        {"https://127.0.0.1:9/pics/fetched.png", "", "", false},
        {"btn/normal.png", "", "", false},
        {"http://127.0.0.1:9/pics/..", "", "", false},
        {"local://btn/normal.png", "http://127.0.0.1:9/", "", false},
    };
    for (const Case& c : cases) {
        // Each row gets a group of its own, so the child count is exact: one for the button, and a
        // second while its pressed picture is up.
        auto own = host.engine().display().newGroup(group);
        game::prePrepareResource3(c.normal, c.pushed, 100, 200, own, [] {});
        EXPECT_EQ(own->numChildren(), *c.shows ? 1u : 0u) << c.normal << " " << c.pushed;
        if (*c.shows) {
            host.tap(110, 210);
            touch(eng::TouchPhase::Began, 110, 210);
            host.advance(20);
            EXPECT_EQ(own->numChildren(), c.pressed ? 2u : 1u) << c.normal << " " << c.pushed;
            touch(eng::TouchPhase::Ended, 110, 210);
            host.advance(20);
        }
        own->removeSelf();
        host.advance(20);
    }
}

TEST_F(PictureButtonTest, PrePrepareResourceDownloadsMissingPicturesFirst) {
    test::LoopbackServer server;
    int hits = 0;
    const std::string png = media_test::pngBytes(40, 20);
    server.server.Get(R"(/pics/(\w+)\.png)", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(png, "image/png");
    });
    server.start();
    game::prePrepareResource(server.url("/pics/up.png"), server.url("/pics/down.png"), 100, 200, group, [] {});
    // The button appears once both files are there, so seeing up.png means that down.png has been
    // stored too, although nothing has been pressed yet.
    ASSERT_TRUE(host.advanceUntil([&] { return shown("up.png") != nullptr; }, 5000));
    EXPECT_TRUE(host.files().exists(BaseDir::Temporary, "down.png"));
    // Both are there now: the next button is made at once.
    game::prePrepareResource(server.url("/pics/up.png"), server.url("/pics/down.png"), 300, 200, group, [] {});
    // The two hits are one for each picture of the first button; the second button used the stored
    // files.
    EXPECT_EQ(hits, 2);

    auto own = host.engine().display().newGroup(group);
    // Nothing listens at this address, and a failed download must leave the group empty.
    game::prePrepareResource(test::LoopbackServer::closedUrl("/pics/never.png"), "", 100, 600, own, [] {});
    host.advance(1000);
    EXPECT_EQ(own->numChildren(), 0u);
}

TEST_F(PictureButtonTest, CreateButton3KeepsThePressedPicture500MsWhateverTheTouchDoes) {
    int actions = 0;
    game::createButton3("btn/normal.png", BaseDir::Resource, "btn/pushed.png", BaseDir::Resource, 100, 200, group,
                        [&] { ++actions; });
    host.tap(100, 200);
    EXPECT_EQ(actions, 1);
    EXPECT_NE(shown("btn/pushed.png"), nullptr);
    // The touch is over when tap() returns, yet the picture stays: it is there 450 ms later and
    // gone after 550. With createObject() it would have gone with the touch.
    host.advance(450);
    EXPECT_NE(shown("btn/pushed.png"), nullptr);
    host.advance(100);
    EXPECT_EQ(shown("btn/pushed.png"), nullptr);
}

TEST_F(PictureButtonTest, TheTapAreaOfCreateObject2IsInvisibleAndCarriesTheTap) {
    PictureButton b = button();
    b.x = 320;
    b.y = 600;
    auto made = game::createObject2(b, 200, 100);
    ASSERT_TRUE(made);
    // The picture is 40 by 20 and placed at (320, 600), so it cannot reach (400, 640); the 200 by
    // 100 area does.
    host.tap(400, 640);  // outside the picture, inside the area
    EXPECT_EQ(released, 1);
    host.tap(320, 700);  // outside both
    EXPECT_EQ(released, 1);
}

// The blocker is centred on its point, so (0, 0, 640, 1136) covers the top-left quarter only.
TEST_F(PictureButtonTest, TheBlackFilterIsCentredOnItsPointAndStopsWhatReachesIt) {
    // Centred on the origin, the filter reaches to (320, 568): the tap at (100, 100) is stopped
    // and the one at (500, 900) gets through.
    auto filter = game::createBlackFilter(0, 0, 640, 1136, group);
    ASSERT_TRUE(filter);
    EXPECT_DOUBLE_EQ(filter->fillColor().a, 1);  // 220 on the 0-to-1 scale
    host.tap(100, 100);
    EXPECT_EQ(tapsBelow, 0);
    EXPECT_EQ(touchesBelow, 0);
    host.tap(500, 900);
    EXPECT_EQ(tapsBelow, 1);

    // A colour given as three values comes out fully opaque. An empty group is accepted here,
    // whereas the removed one below gives no filter.
    auto tinted = game::createBlackFilter(320, 568, 10, 10, {}, game::FilterColor{1, 0.5, 0});
    EXPECT_DOUBLE_EQ(tinted->fillColor().a, 1);
    EXPECT_DOUBLE_EQ(tinted->fillColor().g, 0.5);
    auto gone = host.engine().display().newGroup();
    gone->removeSelf();
    EXPECT_FALSE(game::createBlackFilter(0, 0, 10, 10, gone));
}

} // namespace
