// Remote popups against the local server: an ordinary answer names the popup, the twin client
// fetches its element list, pictures come from the server, the popup is built one element per
// frame and shown with the adverts hidden; its ways out give the adverts back once; a popup that
// never gets ready is dropped.
#include "popup_world.h"

#include "engine/display/transform.h"
#include "game/modu/loading_panel.h"

#include <gtest/gtest.h>


namespace {

using popup_test::PopupWorld;
using popup_test::readFile;

// Puts the server's origin in place of each {{origin}}, so one element list works for whatever
// port the server got. The origin must not contain the placeholder itself: the search starts again
// from the front after each replacement and would then never end. The 10 is the placeholder's
// length.
std::string expand(std::string text, const std::string& origin) {
    for (auto at = text.find("{{origin}}"); at != std::string::npos; at = text.find("{{origin}}"))
        text.replace(at, 10, origin);
    return text;
}

// Follows one popup from the server's answer to its close, so the order of the steps matters: the
// pressed picture is tried and cancelled before the tap that ends the popup, after which nothing
// of it is left to look at.
TEST(RemotePopup, AnAnswerOfTheServerBuildsEveryElementAndItsCloseControlEndsIt) {
    PopupWorld w;
    w.app().userInfoData["id"] = 12;
    // The listener is empty because the popup comes from a command inside the answer, which the
    // client acts on by itself.
    w.app().fnetwork.request(w.address("popup.php"), "POST", [](const eng::NetworkEvent&) {}, eng::Json::object());
    ASSERT_TRUE(w.waitShown());
    // Lets the fade-in finish before the screen is examined.
    w.host->advance(200);

    auto fetch = w.requestsTo("remote_popup/every_element.php");
    ASSERT_EQ(fetch.size(), 1u);
    EXPECT_EQ(fetch[0]["method"], "POST");
    // The body is a form, so the numbers come back as strings. The whole object is compared, so an
    // extra field would fail as well as a missing one.
    EXPECT_EQ(fetch[0]["fields"], (nlohmann::json{{"width", "640"}, {"height", "1136"}, {"platform", "Linux"}}));
    EXPECT_EQ(w.ads().hideCounter(), 1) << "shown with the adverts hidden";

    EXPECT_TRUE(w.host->seesText("お知らせ"));
    const eng::Rect* back = w.rectAt(40, 180);
    ASSERT_NE(back, nullptr);
    // One colour mixes both scales: 0.95 is taken as a fraction, while 230 is above 1 and is
    // divided by 255.
    EXPECT_EQ(back->fillColor(), (eng::Color{1, 0.95, 230.0 / 255, 1})) << "components on either scale";
    // The list is kept in a local of its own so that it outlives the banner pointer looked up in
    // it.
    auto all = eng::visibleObjects(*w.host->engine().root());
    const eng::VisibleObject* banner = eng::topmostPicture(all, "remote_banner.png");
    ASSERT_NE(banner, nullptr);
    EXPECT_DOUBLE_EQ(banner->shown.xMin, 120);
    EXPECT_DOUBLE_EQ(banner->shown.yMin, 300);
    const eng::WebPopup* page = w.web().webPopup();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->page.url, w.address("page.html"));
    EXPECT_EQ((std::vector<double>{page->x, page->y, page->width, page->height}), (std::vector<double>{80, 540, 480, 240}));
    auto seen = w.requestsTo("remote_popup/seen.php");
    ASSERT_EQ(seen.size(), 1u) << "the request element";
    EXPECT_EQ(seen[0]["fields"], (nlohmann::json{{"popup", "7"}, {"uid", "12"}, {"language", ""}}));
    EXPECT_EQ(w.app().userInfoData["point"], 5) << "the action element ran at once";

    // The banner's own action opens the server's page outside the game; the tap goes on below.
    w.host->tap(320, 400);
    // Comparing the whole list also shows that the tap opened the page once only. The server's
    // url() ends with a slash, so the path is joined straight on.
    EXPECT_EQ(w.host->platform().native().openedURLs(), (std::vector<std::string>{w.server->url() + "zarto/pell_ridge/store.php"}));

    // The close picture shows its pressed picture while held, 300 ms at most.
    w.host->engine().input().pushTouch(eng::TouchPhase::Began, 0, 540, 240);
    w.frame();
    EXPECT_TRUE(w.host->seesPicture("remote_close_pushed.png"));
    // 250 ms and then 100 ms more put the two checks on either side of the 300 ms limit, with the
    // finger still down.
    w.host->advance(250);
    EXPECT_TRUE(w.host->seesPicture("remote_close_pushed.png"));
    w.host->advance(100);
    EXPECT_FALSE(w.host->seesPicture("remote_close_pushed.png"));
    // The touch is cancelled and not ended, so it does not count as a release: the popup must
    // still be open, with "showed" as its only phase.
    w.host->engine().input().pushTouch(eng::TouchPhase::Cancelled, 0, 540, 240);
    w.frame();
    EXPECT_EQ(w.phases, (std::vector<std::string>{"showed"}));

    w.host->tap(540, 240);
    w.frame();
    EXPECT_EQ(w.phases, (std::vector<std::string>{"showed", "closed"}));
    EXPECT_FALSE(w.host->seesPicture("remote_close.png"));
    EXPECT_FALSE(w.host->seesText("お知らせ"));
    EXPECT_EQ(w.web().webPopup(), nullptr);
    w.expectAllGone();
}

// Walks the build frame by frame: two elements take frames one and two, and frame three shows the
// popup. The group is in the caller's hands from the start but stays invisible until then.
TEST(RemotePopup, OneElementIsBuiltPerFrameAndThePopupShowsOnTheFrameAfterTheLast) {
    PopupWorld w(false);
    int ended = 0;
    auto group = game::ResourceManeger(R"([{"type": "text", "str": "A"}, {"type": "rect", "x": 10, "y": 20}])",
                                       [&] { ++ended; });
    ASSERT_TRUE(group.get());
    // Nothing is built inside the call itself; the first element waits for the next frame.
    EXPECT_EQ(group->numChildren(), 0u);
    w.frame();
    EXPECT_EQ(group->numChildren(), 1u);
    EXPECT_FALSE(group->isVisible);
    w.frame();
    EXPECT_EQ(group->numChildren(), 2u);
    EXPECT_TRUE(w.phases.empty());
    // The adverts stay up during the build, so a popup that is dropped before it shows has no hide
    // to give back.
    EXPECT_EQ(w.ads().hideCounter(), 0);
    EXPECT_EQ(ended, 0);
    w.frame();
    EXPECT_TRUE(group->isVisible);
    EXPECT_EQ(ended, 1) << "the end action runs once the popup is shown";
    EXPECT_EQ(w.phases, (std::vector<std::string>{"showed"}));
    EXPECT_EQ(w.ads().hideCounter(), 1);
    // Back at the count from before the popup: a step left registered would go on running every
    // frame.
    EXPECT_EQ(w.host->engine().frameListenerCount(), w.baseListeners) << "the build's step ends with the show";
    // The last child of the root is drawn on top, so being last means lying over the other
    // objects.
    EXPECT_EQ(group.get(), w.host->engine().root()->child(w.host->engine().root()->numChildren() - 1))
        << "over everything on screen";
    w.host->advance(100);
    // The fade is checked twice, past 0.6 after 100 ms and at exactly 1 after 160 ms. The end
    // action must not run a second time when the fade ends.
    EXPECT_GT(group->alpha, 0.6);
    w.host->advance(60);
    EXPECT_DOUBLE_EQ(group->alpha, 1);
    EXPECT_EQ(ended, 1);
}

TEST(RemotePopup, AnswersThatAreNoListShowNothing) {
    PopupWorld w(false);
    // An empty list, an object where a list is expected, text that does not parse, and valid JSON
    // that is a bare string all end the same way.
    for (const char* text : {"[]", "{\"type\": \"text\"}", "not json", "\"text\""}) {
        SCOPED_TRACE(text);
        auto group = game::ResourceManeger(text);
        w.host->advance(100);
        // The caller still gets a group for a bad answer, so it need not check for null; the group
        // stays empty and at opacity 0.
        ASSERT_TRUE(group.get());
        EXPECT_EQ(group->numChildren(), 0u);
        EXPECT_DOUBLE_EQ(group->alpha, 0);
    }
    EXPECT_TRUE(w.phases.empty());
    w.expectAllGone();
}

// Colour components may be numbers or numeric strings. Up to 1 they are fractions, above that they
// are bytes: "0.5" gives 0.5, "64" gives 64/255, and 1 means full, not 1/255. A missing or
// unreadable component becomes 1. Opacity has no byte scale: 128 comes out as 1, not as 128/255.
TEST(RemotePopup, RectangleColoursAndOpacity) {
    struct Case {
        const char* keys;
        eng::Color fill;
    } cases[] = {
        {R"("r": 128, "g": "0.5", "b": 0)", {128.0 / 255, 0.5, 0, 1}},
        {"", {1, 1, 1, 1}},
        {R"("r": 0.25, "g": 1, "b": "64", "alpha": 0.5)", {0.25, 1, 64.0 / 255, 0.5}},
        {R"("r": "red", "alpha": 128)", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        PopupWorld w(false);
        // The separator is added only when there are keys, since a comma before the closing brace
        // would make the list invalid JSON and no rectangle would appear.
        std::string comma = *c.keys ? ", " : "";
        game::ResourceManeger(std::string(R"([{"type": "rect", "x": 10, "y": 20, "width": 30, "height": 40)") + comma +
                              c.keys + "}]");
        w.host->advance(300);
        const eng::Rect* r = w.rectAt(10, 20);
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(r->fillColor().r, c.fill.r, 1e-9);
        EXPECT_NEAR(r->fillColor().g, c.fill.g, 1e-9);
        EXPECT_NEAR(r->fillColor().b, c.fill.b, 1e-9);
        EXPECT_NEAR(r->fillColor().a, c.fill.a, 1e-9);
        // The right edge at 10 + 30 = 40 shows that x is the rectangle's left edge, not its
        // centre.
        EXPECT_DOUBLE_EQ(eng::contentBounds(*r).xMax, 40);
    }
}

TEST(RemotePopup, RectanglesStopTouchesAndACloseRectangleIsCoveredInWhite) {
    PopupWorld w(false);
    int below = 0;
    // Centred at 320, 568 with the full 640 by 1136, it covers the whole screen. It is made before
    // the popup and so lies beneath it, catching whatever the popup lets through.
    auto under = w.host->engine().display().newRect({}, 320, 568, 640, 1136);
    // The comma expression counts the tap and then returns true, which reports it as handled.
    under->addTapListener([&](const eng::TapEvent&) { return ++below, true; });
    game::ResourceManeger(R"([{"type": "rect", "x": 0, "y": 0, "width": 100, "height": 100, "r": 0, "g": 0, "b": 0},
                              {"type": "rect", "x": 200, "y": 0, "width": 100, "height": 100, "r": 0, "g": 0, "b": 0,
                               "releaseAction": "close"}])");
    ASSERT_TRUE(w.waitShown());
    w.host->advance(200);
    w.host->tap(50, 50);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(w.phases.size() == 1) << "a plain rectangle closes nothing";
    // Both rectangles are black in the list, so a white one on top at this place can only be the
    // cover that the close action brings.
    const eng::Rect* cover = w.rectAt(200, 0);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->fillColor(), (eng::Color{1, 1, 1, 1}));
    w.host->tap(250, 50);
    // The closing tap is used up as well and does not fall through to what lies below.
    EXPECT_EQ(below, 0);
    EXPECT_EQ(w.phases, (std::vector<std::string>{"showed", "closed"}));
    w.expectAllGone();
}

// From the frame it shows, while it still fades in from opacity 0, the popup's rectangles take
// the taps that fall on them.
TEST(RemotePopup, RectanglesStopTapsFromTheMomentThePopupShows) {
    PopupWorld w(false);
    int below = 0;
    auto under = w.host->engine().display().newRect({}, 320, 568, 640, 1136);
    under->addTapListener([&](const eng::TapEvent&) { return ++below, true; });
    game::ResourceManeger(R"([{"type": "rect", "x": 0, "y": 0, "width": 640, "height": 1136, "alpha": 0.5}])");
    ASSERT_TRUE(w.waitShown());
    // The first tap comes before the fade has advanced at all, and the loop then taps after each
    // of six more frames. Hit testing must therefore not depend on the group's opacity.
    w.host->tap(50, 50);
    for (int i = 0; i < 6; ++i) {
        w.frame();
        w.host->tap(50, 50);
    }
    EXPECT_EQ(below, 0);
}

// A "url" element whose answer comes before the popup has shown takes the popup away without a
// "closed" (nothing showed), and its web popup with it.
TEST(RemotePopup, ARequestAnsweredBeforeThePopupShowsDropsItWithoutAClosed) {
    // The last picture exists nowhere, so the build is stuck on it and the popup cannot show
    // before the answer arrives. That fixes the order this case needs, without any delay on the
    // server.
    PopupWorld w;
    game::ResourceManeger(expand(R"([{"type": "web", "url": "http://127.0.0.1:9/a.html"},
                                     {"type": "url", "url": "{{origin}}/zarto/pell_ridge/remote_popup/seen.php",
                                      "method": "POST", "params": [], "endAction": "close"},
                                     {"type": "image", "normalImage": "local://never_there.png"}])", w.origin()));
    ASSERT_TRUE(w.host->advanceUntil([&] { return !w.requestsTo("remote_popup/seen.php").empty(); }, 5000));
    // The request reaching the server is not yet the answer reaching the game, so the drop has to
    // be waited for separately.
    ASSERT_TRUE(w.host->advanceUntil([&] { return game::openRemotePopups() == 0; }, 5000));
    EXPECT_TRUE(w.phases.empty());
    EXPECT_EQ(w.web().webPopup(), nullptr);
    w.expectAllGone();
}

TEST(RemotePopup, WebPopupsAndTheCloseWebAction) {
    PopupWorld w(false);
    // A picture already in the temporary directory is ready without a download.
    ASSERT_TRUE(w.host->files().write(eng::BaseDir::Temporary, "b.png",
                                      readFile(test::buildResources() / "images/native/close_button.png")));
    game::ResourceManeger(R"([{"type": "web", "url": "http://127.0.0.1:9/a.html", "x": 5, "y": 6},
                              {"type": "image", "normalImage": "http://127.0.0.1:9/b.png", "x": 300, "y": 300,
                               "releaseAction": [{"action": "closeWeb"}]}])");
    ASSERT_TRUE(w.waitShown(1000));
    const eng::WebPopup* page = w.web().webPopup();
    ASSERT_NE(page, nullptr);
    // Without a width and height in the list, the web popup takes the full 640 by 1136.
    EXPECT_EQ((std::vector<double>{page->x, page->y, page->width, page->height}), (std::vector<double>{5, 6, 640, 1136}));
    w.host->advance(200);
    w.host->tap(320, 320);
    // "closeWeb" does not close the page itself but gives back something to call. A release action
    // ignores that, so the page stays.
    EXPECT_NE(w.web().webPopup(), nullptr) << "what a release action gives back is dropped";

    game::ResourceManeger(R"([{"type": "action", "action": "closeWeb"}])");
    // One frame is enough, as the list has a single element and it runs when it is built.
    w.frame();
    EXPECT_EQ(w.web().webPopup(), nullptr) << "an action element calls what it gives back at once";
}

TEST(RemotePopup, ARequestElementThatEndsWithCloseClosesThePopupOnItsAnswer) {
    PopupWorld w;
    // The delay keeps the answer back until the popup has shown, so this time the close does
    // report "closed".
    w.server->setMeta(popup_test::kFixtures + "seen.php", {{"delay_ms", 300}});
    game::ResourceManeger(expand(R"([{"type": "rect"}, {"type": "url", "url": "{{origin}}/zarto/pell_ridge/remote_popup/seen.php",
                                      "method": "POST", "params": [], "endAction": "close"}])", w.origin()));
    ASSERT_TRUE(w.waitShown(1000));
    EXPECT_EQ(w.ads().hideCounter(), 1);
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.phases.size() == 2; }, 5000));
    EXPECT_EQ(w.phases[1], "closed");
    // An empty parameter list still sends the language field.
    EXPECT_EQ(w.requestsTo("remote_popup/seen.php")[0]["fields"], (nlohmann::json{{"language", ""}}));
    w.expectAllGone();
}

// Each way out of a shown popup that a tap takes gives back its advert hide exactly once.
TEST(RemotePopup, EveryWayOutGivesTheAdvertsBack) {
    // Only the plain "close" reports "closed"; the other ways out remove the popup with no further
    // phase, leaving just "showed".
    struct Case {
        const char* actions;
        bool closedEvent;
    } cases[] = {
        {R"("close")", true},
        {R"([{"action": "closeAll"}])", false},
        {R"([{"action": "closeGroup"}])", false},
        {R"([{"action": "page", "parameter": "scenes.start"}])", false},
        {R"([{"action": "request", "parameter": {"url": "{{origin}}/zarto/pell_ridge/remote_popup/seen.php",
                                                "param": [{"key": "a", "value": "1"}], "close": true}}])",
         false},
    };
    PopupWorld w;
    w.app().userInfoData["id"] = 3;
    // With this hide in place the count goes 1, 2, 1 for each case. A popup that gave back twice
    // would leave 0, and one that forgot would leave 2.
    w.ads().hide();  // someone else's hide stays
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        w.phases.clear();
        auto group = game::ResourceManeger(expand(std::string(R"([{"type": "rect", "x": 100, "y": 100, "width": 200,
                                                   "height": 200, "releaseAction": )") + c.actions + "}]",
                                                  w.origin()));
        ASSERT_TRUE(w.waitShown(1000));
        EXPECT_EQ(w.ads().hideCounter(), 2);
        w.host->advance(200);
        w.host->tap(200, 200);
        // The request case goes only once the server has answered, hence the long limit. The
        // handle turns null when the group is removed, and the next line checks that.
        w.host->advanceUntil([&] { return !group.get(); }, 5000);
        EXPECT_FALSE(group.get());
        EXPECT_EQ(w.ads().hideCounter(), 1);
        EXPECT_EQ(w.phases.size(), c.closedEvent ? 2u : 1u);
        EXPECT_EQ(game::openRemotePopups(), 0u);
    }
    auto posted = w.requestsTo("remote_popup/seen.php");
    // Only the last case posts anything, so there is one request for all five popups.
    ASSERT_EQ(posted.size(), 1u);
    // The entry from "param" is added beside the user id and the language, which the client puts
    // in by itself.
    EXPECT_EQ(posted[0]["fields"], (nlohmann::json{{"uid", "3"}, {"language", "ja"}, {"a", "1"}}));
    EXPECT_FALSE(w.app().modu.loadingPanel.get()) << "the request's loading panel went with its answer";
}

// A popup that never gets ready does not wait for ever: after 30 s it is dropped, its step
// stopped, nothing shown and no advert hidden.
TEST(RemotePopup, APopupThatNeverGetsReadyIsDroppedAfter30s) {
    struct Case {
        const char* name;
        const char* entry;
        std::size_t downloads;
    } cases[] = {
        {"a pressed picture the server does not have",
         R"({"type": "image", "normalImage": "{{origin}}/zarto/pell_ridge/remote_popup/remote_banner.png",
             "pushedImage": "{{origin}}/zarto/pell_ridge/remote_popup/missing.png"})", 2},
        {"a picture whose name is not a plain file name",
         R"({"type": "image", "normalImage": "{{origin}}/zarto/pell_ridge/remote_popup/.."})", 0},
        {"an entry of an unknown type", R"({"type": "video", "url": "{{origin}}/a.mp4"})", 0},
        {"a resource picture with no file of its name in the temporary directory",
         R"({"type": "image", "normalImage": "local://images/native/bg.png"})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so the request count and the clock start afresh.
        PopupWorld w;
        // The text that follows is ready at any time, so if it is missing, elements are built
        // strictly in list order and one that is not ready holds up the rest.
        auto group = game::ResourceManeger(expand(std::string("[") + c.entry + R"(, {"type": "text", "str": "後"}])", w.origin()));
        // 29000 ms and then 1100 ms more make 30100, which puts the checks on either side of the
        // 30 s limit.
        w.host->advance(29000);
        ASSERT_TRUE(group.get());
        EXPECT_EQ(group->numChildren(), 0u) << "the text after it waits";
        EXPECT_EQ(game::openRemotePopups(), 1u);
        w.host->advance(1100);
        EXPECT_FALSE(group.get());
        EXPECT_TRUE(w.phases.empty());
        w.expectAllGone();
        EXPECT_EQ(w.server->requests().size(), c.downloads);
        EXPECT_FALSE(w.host->files().exists(eng::BaseDir::Temporary, "missing.png")) << "a 404 leaves no picture";
    }
}

TEST(RemotePopup, AServerNamedAdvertIsShownAtOnce) {
    PopupWorld w;
    w.ads().init();  // the server's configuration shows the interstitial on the house service
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.ads().isInitialized(); }, 5000));
    // The interstitial must still be down here, or the wait below would pass without the answer
    // having done anything.
    ASSERT_FALSE(w.ads().interstitial().isShown());
    w.app().fnetwork.request(w.address("advert.php"), "POST", [](const eng::NetworkEvent&) {}, eng::Json::object());
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.ads().interstitial().isShown(); }, 5000));
    EXPECT_TRUE(w.requestsTo("remote_popup/every_element.php").empty());
}

} // namespace
