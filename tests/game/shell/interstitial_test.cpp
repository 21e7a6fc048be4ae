// The idle-time and resume interstitials and the popup frame, over the real ad layer with the
// house interstitial serving "interstitial".
#include "shell_fixture.h"

#include "engine/display/transform.h"
#include "game/modu/page_counting_scenes.h"

#include <gtest/gtest.h>

using shelltest::Started;

namespace {

int nowSeconds(Started& s) { return static_cast<int>(s.host.engine().now() / 1000000); }

// Advances a second at a time; the whole second at which an interstitial showed (it is then
// closed again), or -1.
int secondOfNextInterstitial(Started& s, int limit) {
    const std::size_t before = s.interstitialEvents("showed").size();
    for (int t = 1; t <= limit; ++t) {
        s.host.advance(1000);
        if (s.interstitialEvents("showed").size() > before) {
            const int at = nowSeconds(s);
            s.ads().interstitial().remove();
            s.host.advance(300);
            return at;
        }
    }
    return -1;
}

} // namespace

TEST(IdleInterstitial, ComesBetween61And64SecondsWithoutTouches) {
    Started s;
    s.start();
    s.configureHouseInterstitial();
    const int at = secondOfNextInterstitial(s, 80);
    EXPECT_GT(at, 60);
    EXPECT_LE(at, 64);
    EXPECT_EQ((*s.interstitialEvents("showed").back())["image"], "images/ui/ads/interstitial/bg.jpg");
    const int next = secondOfNextInterstitial(s, 80);
    EXPECT_GT(next - at, 60);
    EXPECT_LE(next - at, 65);
}

// With the page-counting scene wrapper loaded, an idle-time request sets its count back to 0.
TEST(IdleInterstitial, ItsRequestResetsThePageCount) {
    Started s;
    s.start();
    s.configureHouseInterstitial();
    game::PageCountingScenes pages;
    pages.page_num = 7;
    s.host.advance(30000);
    EXPECT_EQ(pages.page_num, 7);
    ASSERT_GT(secondOfNextInterstitial(s, 80), 60);
    EXPECT_EQ(pages.page_num, 0);
}

TEST(IdleInterstitial, TouchesAndClosingsPutItOff) {
    Started s;
    s.start();
    s.configureHouseInterstitial();
    s.host.advance(40000);
    s.host.tap(320, 300);  // reaches the watcher, and whatever lies below
    EXPECT_GT(secondOfNextInterstitial(s, 80), 100);
    // An interstitial someone else asked for: its closing counts as activity.
    s.host.advance(30000);
    s.ads().show("interstitial");
    ASSERT_TRUE(s.ads().interstitial().isShown());
    s.ads().interstitial().remove();
    const int closedAt = nowSeconds(s);
    EXPECT_GT(secondOfNextInterstitial(s, 80) - closedAt, 60);
}

TEST(IdleInterstitial, SwitchedOffForMinutesThenOnWaitsAFreshMinute) {
    Started s;
    auto& shell = s.start();
    s.configureHouseInterstitial();
    shell.idleInterstitial->toDisable();
    s.host.advance(300000);
    EXPECT_TRUE(s.interstitialEvents("showed").empty());
    shell.idleInterstitial->toEnable();
    const int enabledAt = nowSeconds(s);
    EXPECT_GT(secondOfNextInterstitial(s, 80) - enabledAt, 60);
}

struct ResumeFixture : ::testing::Test {
    Started s;
    game::Shell* shell = nullptr;
    shelltest::ProbeScene* scene = nullptr;

    void SetUp() override {
        shell = &s.start();
        s.configureHouseInterstitial();
        scene = s.probe("scenes.probe");
        s.host.advance(400);
        s.composer().gotoScene("scenes.probe");
        s.host.advance(50);
    }
    void background(double ms) {
        s.host.engine().input().pushSystem("applicationSuspend");
        s.host.advance(17);
        s.host.clock().advanceBy(static_cast<eng::Micros>(ms * 1000));
        s.host.engine().input().pushSystem("applicationResume");
        s.host.advance(17);
    }
    std::size_t shown() const { return s.interstitialEvents("showed").size(); }
    // The close button of the frame the start-up drew into the popup.
    eng::DisplayObject* frameClose() {
        auto closes = shelltest::images(s.host.engine(), "ui/ads/interstitial/close.png");
        return closes.empty() ? nullptr : closes.back();
    }
};

TEST_F(ResumeFixture, PausesTheSceneWhileTheInterstitialIsUpAndResumesItOnce) {
    background(2500);
    ASSERT_EQ(shown(), 1u);
    EXPECT_EQ((*s.interstitialEvents("showed").back())["image"], "images/ui/ads/interstitial/bg2.jpg");
    EXPECT_EQ(scene->pauses, 1);
    EXPECT_EQ(s.ads().hideCounter(), 1) << "the other adverts make way for the popup";
    s.host.advance(400);  // the entrance
    auto* close = frameClose();
    ASSERT_NE(close, nullptr);
    auto at = eng::localToContent(*close, {0, 0});
    s.host.tap(at.x, at.y);  // the frame's close: the close action, then the adapter's own
    s.host.advance(300);
    EXPECT_EQ(scene->resumes, 1);
    EXPECT_EQ(s.interstitialEvents("closed").size(), 1u);
    EXPECT_EQ(s.ads().hideCounter(), 0);
}

TEST_F(ResumeFixture, ItsRequestResetsThePageCountOfALoadedPageCountingWrapper) {
    auto pages = std::make_unique<game::PageCountingScenes>();
    pages->page_num = 5;
    background(900);
    EXPECT_EQ(pages->page_num, 5) << "no request after a short absence";
    background(2500);
    ASSERT_EQ(shown(), 1u);
    EXPECT_EQ(pages->page_num, 0);
    pages.reset();
    s.ads().interstitial().remove();
    s.host.advance(300);
    background(2500);  // no wrapper left to reset
    EXPECT_EQ(shown(), 2u);
}

TEST_F(ResumeFixture, AnAdapterClosingOnItsOwnResumesTheScene) {
    background(3000);
    ASSERT_EQ(shown(), 1u);
    auto page = s.ads().interstitial().webview();
    ASSERT_TRUE(page.has_value());
    s.host.platform().native().web().injectLink(*page, "http://127.0.0.1:9/house.html#close");
    s.host.advance(300);
    EXPECT_EQ(scene->pauses, 1);
    EXPECT_EQ(scene->resumes, 1);
}

TEST_F(ResumeFixture, NoPauseWhenNoInterstitialShows) {
    shell->exitPopup->show();  // the adverts are hidden: the house interstitial stays away
    background(2500);
    EXPECT_EQ(shown(), 0u);
    EXPECT_EQ(s.ads().showingAds().count("interstitial"), 0u);
    shell->exitPopup->hide();
    s.host.advance(1000);
    EXPECT_EQ(scene->pauses, 0);
    EXPECT_EQ(scene->resumes, 0);
    // The next interstitial is the idle one's, which pauses nothing.
    game::AdOption idle;
    idle.values = {{"popupImage", "images/ui/ads/interstitial/bg.jpg"}};
    s.ads().show("interstitial", idle);
    ASSERT_EQ(shown(), 1u);
    EXPECT_EQ(scene->pauses, 0) << "a resume request that never showed waits for nothing";
}

TEST_F(ResumeFixture, ShortAbsencesSwitchedOffAndFollowedLinksBringNone) {
    background(900);
    EXPECT_EQ(shown(), 0u);
    shell->resumeInterstitial->toDisable();
    background(5000);
    EXPECT_EQ(shown(), 0u);
    shell->resumeInterstitial->toEnable();
    // A link followed in the house interstitial switches the resume interstitial off.
    s.ads().show("interstitial");
    ASSERT_EQ(shown(), 1u);
    s.host.platform().native().web().injectLink(*s.ads().interstitial().webview(), "https://store.example/app");
    s.host.advance(300);
    EXPECT_EQ(s.interstitialEvents("closed").size(), 1u);
    background(5000);
    background(5000);
    EXPECT_EQ(shown(), 1u);
    shell->resumeInterstitial->toEnable();
    background(5000);
    EXPECT_EQ(shown(), 2u);
}

TEST(PopupInterstitialFrame, DogAlternatesAndCloseEndsTheInterstitialOnce) {
    Started s;
    s.start();
    s.configureHouseInterstitial();
    int closes = 0;
    game::AdOption o;
    o.values = {{"popupImage", "images/ui/ads/interstitial/bg.jpg"}};
    o.onClose = [&closes] { ++closes; };
    s.ads().show("interstitial", o);
    auto popup = s.ads().interstitial().group();
    ASSERT_TRUE(popup);
    // After the popup's own cover and page frame: background, dog and close of the frame.
    const std::size_t n = popup->numChildren();
    ASSERT_GE(n, 3u);
    auto* dog = static_cast<eng::Group*>(popup->child(n - 2));
    EXPECT_EQ(dog->name, "犬");
    auto frame = [dog] { return dog->child(0)->isVisible ? 1 : dog->child(1)->isVisible ? 2 : 0; };
    EXPECT_EQ(frame(), 1);
    s.host.advance(560);
    EXPECT_EQ(frame(), 2);
    s.host.advance(550);
    EXPECT_EQ(frame(), 1);
    auto* close = popup->child(n - 1);
    auto at = eng::localToContent(*close, {0, 0});
    s.host.tap(at.x, at.y);
    s.host.advance(300);
    EXPECT_EQ(closes, 2) << "the frame's close calls it, then the adapter's own close";
    EXPECT_EQ(s.interstitialEvents("closed").size(), 1u);
    EXPECT_FALSE(s.ads().interstitial().isShown());
}

TEST(PopupInterstitialFrame, APopupClosedByItsAdapterStopsTheDog) {
    Started s;
    s.start();
    s.configureHouseInterstitial();
    game::AdOption o;
    o.values = {{"popupImage", "images/ui/ads/interstitial/bg.jpg"}};
    // Shown and closed by its adapter, not by the frame's close: a dog left beating would add
    // one endless timer per round.
    auto round = [&] {
        s.ads().show("interstitial", o);
        ASSERT_TRUE(s.ads().interstitial().group());
        s.host.advance(600);
        s.ads().interstitial().remove();
        s.host.advance(1000);
        EXPECT_FALSE(s.ads().interstitial().isShown());
    };
    round();
    const std::size_t afterOne = s.host.engine().timers().count();
    for (int i = 0; i < 8; ++i) round();
    // Other timers come and go by a few; eight beating dogs would be eight more.
    EXPECT_LT(s.host.engine().timers().count(), afterOne + 4);
}
