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
    EXPECT_EQ(shell.ads.hideCount(), 1);
    s.host.key("back");
    s.host.advance(20);
    EXPECT_FALSE(shell.exitPopup->isVisible());
    EXPECT_EQ(shell.ads.hideCount(), 0);
    EXPECT_FALSE(s.host.engine().input().exitRequested());
}

TEST(ExitPopup, BackKeyElsewhereIsLeftToThePlatform) {
    Started s;
    auto& shell = s.start();
    s.host.key("back");
    s.host.advance(20);
    EXPECT_FALSE(shell.exitPopup->isVisible());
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

TEST(ExitPopup, OverTheResultOverlayTakesGameEndDownAndPutsItBack) {
    Started s({}, "android");
    auto& shell = s.start();
    s.probe("overlays.result");
    s.host.advance(400);
    s.composer().showOverlay("overlays.result");
    shell.exitPopup->show();
    EXPECT_EQ(shell.ads.calls().back(), "remove game_end");
    shell.exitPopup->hide();
    const auto& last = shell.ads.shown().back();
    EXPECT_EQ(last.slot, "game_end");
    EXPECT_EQ(last.option, (eng::Json{{"x", 90}, {"y", 386}, {"width", 459}, {"height", 382}, {"service", "nend"},
                                       {"return_obj", true}}));
    // A change from the result overlay hides the popup that is not up: the advert stays down
    // and the hides that others hold stay.
    shell.ads.remove("game_end");
    shell.ads.hide();
    const auto shownBefore = shell.ads.shown().size();
    shell.sceneChange.gotoScene("scenes.start");
    EXPECT_EQ(shell.ads.shown().size(), shownBefore);
    EXPECT_EQ(shell.ads.hideCount(), 1);
}
