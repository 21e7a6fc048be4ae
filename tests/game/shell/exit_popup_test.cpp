/*
 * Drives the exit popup by back key, taps and direct calls, and checks its effect on the adverts.
 * Showing it takes one hide in the ad layer and hiding it gives that one back, so the counter goes
 * 0, 1, 0. A hide on a popup that is not up must change nothing.
 */
#include "shell_fixture.h"

#include <gtest/gtest.h>

using shelltest::Started;

TEST(ExitPopup, BackKeyOnAndroidShowsAndHidesIt) {
    Started s({}, "android");
    auto& shell = s.start();
    s.host.advance(400);
    s.host.key("back");
    s.host.advance(20);
    EXPECT_TRUE(shell.exitPopup->isVisible());
    EXPECT_EQ(s.ads().hideCounter(), 1);
    s.host.key("back");
    s.host.advance(20);
    EXPECT_FALSE(shell.exitPopup->isVisible());
    EXPECT_EQ(s.ads().hideCounter(), 0);
    // The popup used up both back keys, so neither reached the engine as an exit request.
    EXPECT_FALSE(s.host.engine().input().exitRequested());
}

TEST(ExitPopup, BackKeyElsewhereIsLeftToThePlatform) {
    Started s;
    auto& shell = s.start();
    s.host.key("back");
    s.host.advance(20);
    EXPECT_FALSE(shell.exitPopup->isVisible());
    // Here the same key does become an exit request on the engine's input, which is separate from
    // the native one the exit button raises.
    EXPECT_TRUE(s.host.engine().input().exitRequested());
}

TEST(ExitPopup, CoverSwallowsTapsCancelHidesExitLeaves) {
    Started s({}, "android");
    auto& shell = s.start();
    s.host.advance(400);
    shell.exitPopup->show();
    s.host.tap(40, 100);  // the dark cover
    s.host.advance(20);
    EXPECT_TRUE(shell.exitPopup->isVisible());
    s.host.tap(shell.exitPopup->cancel->x, shell.exitPopup->cancel->y);
    s.host.advance(20);
    EXPECT_FALSE(shell.exitPopup->isVisible());
    EXPECT_FALSE(s.host.platform().native().exitRequested());
    shell.exitPopup->show();
    s.host.tap(shell.exitPopup->exit->x, shell.exitPopup->exit->y);
    s.host.advance(20);
    EXPECT_TRUE(s.host.platform().native().exitRequested());
}

// "game_end" served by a web-view slot: its view is what the player sees.
TEST(ExitPopup, OverTheResultOverlayTakesGameEndDownAndPutsItBack) {
    Started s({}, "android");
    auto& shell = s.start();
    s.ads().applyConfiguration(R"({"ads":[{"type":"game_end","service":"nend","url":"http://127.0.0.1:9/game_end.html"}]})");
    auto& slots = s.ads().webviewAds();
    // Looks the view up at each call, so after the popup closes it reads the view the slot holds
    // then.
    auto view = [&]() -> const eng::WebView* { return s.host.platform().native().web().get(*slots.view("game_end")); };
    s.probe("overlays.result");
    s.host.advance(400);
    s.composer().showOverlay("overlays.result");
    game::AdOption placed;
    placed.values = {{"x", 90}, {"y", 386}, {"width", 459}, {"height", 382}, {"return_obj", true}};
    s.ads().show("game_end", placed);
    s.host.advance(300);
    ASSERT_TRUE(slots.isVisible("game_end"));

    shell.exitPopup->show();
    // Checked with no time advanced: the advert has to be gone as soon as the popup is up.
    EXPECT_TRUE(slots.isRemoved("game_end"));
    EXPECT_FALSE(slots.isVisible("game_end"));
    shell.exitPopup->hide();
    s.host.advance(300);
    EXPECT_TRUE(slots.isVisible("game_end"));
    // The option gives the top left corner and the view its centre: 90 + 229.5 = 319.5 across and
    // 386 + 191 = 577 down.
    EXPECT_DOUBLE_EQ(view()->x, 90 + 459 / 2.0);
    EXPECT_DOUBLE_EQ(view()->y, 386 + 382 / 2.0);

    // A change from the result overlay hides the popup that is not up: the advert stays down
    // and the hides that others hold stay.
    s.ads().remove("game_end");
    s.ads().hide();
    shell.sceneChange.gotoScene("scenes.start");
    s.host.advance(300);
    EXPECT_FALSE(slots.isVisible("game_end"));
    // Still the 1 from the hide() above; a popup giving back a hide it never took would make it 0.
    EXPECT_EQ(s.ads().hideCounter(), 1);
}
