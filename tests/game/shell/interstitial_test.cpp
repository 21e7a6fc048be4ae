#include "shell_fixture.h"

#include <gtest/gtest.h>

using shelltest::Started;

namespace {

std::size_t interstitials(const game::Shell& shell) {
    return std::count_if(shell.ads.shown().begin(), shell.ads.shown().end(),
                         [](const auto& s) { return s.slot == "interstitial"; });
}

// Advances a second at a time; the whole second at which an interstitial was first asked for.
int secondOfNextInterstitial(Started& s, int limit) {
    const std::size_t before = interstitials(s.app().shell());
    for (int t = 1; t <= limit; ++t) {
        s.host.advance(1000);
        if (interstitials(s.app().shell()) > before) return static_cast<int>(s.host.engine().now() / 1000000);
    }
    return -1;
}

}  // namespace

TEST(IdleInterstitial, ComesBetween61And64SecondsWithoutTouches) {
    Started s;
    auto& shell = s.start();
    const int at = secondOfNextInterstitial(s, 80);
    EXPECT_GT(at, 60);
    EXPECT_LE(at, 64);
    EXPECT_EQ(shell.ads.shown().back().option["popupImage"], "images/ui/ads/interstitial/bg.jpg");
    // The request counts as activity: the next one is again more than 60 s later.
    const int next = secondOfNextInterstitial(s, 80);
    EXPECT_GT(next - at, 60);
    EXPECT_LE(next - at, 64);
}

TEST(IdleInterstitial, TouchesAndClosingsPutItOff) {
    Started s;
    auto& shell = s.start();
    s.host.advance(40000);
    s.host.tap(320, 300);  // reaches the watcher, and whatever lies below
    EXPECT_GT(secondOfNextInterstitial(s, 80), 100);
    s.host.advance(30000);
    shell.ads.dispatch(eng::Json{{"name", "interstitial"}, {"phase", "closed"}});
    const int closedAt = static_cast<int>(s.host.engine().now() / 1000000);
    EXPECT_GT(secondOfNextInterstitial(s, 80) - closedAt, 60);
}

TEST(IdleInterstitial, SwitchedOffForMinutesThenOnWaitsAFreshMinute) {
    Started s;
    auto& shell = s.start();
    shell.idleInterstitial->toDisable();
    s.host.advance(300000);
    EXPECT_EQ(interstitials(shell), 0u);
    shell.idleInterstitial->toEnable();
    const int enabledAt = static_cast<int>(s.host.engine().now() / 1000000);
    EXPECT_GT(secondOfNextInterstitial(s, 80) - enabledAt, 60);
}

struct ResumeFixture : ::testing::Test {
    Started s;
    game::Shell* shell = nullptr;
    shelltest::ProbeScene* scene = nullptr;

    void SetUp() override {
        shell = &s.start();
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
};

TEST_F(ResumeFixture, PausesTheSceneWhileTheInterstitialIsUpAndResumesItOnce) {
    background(2500);
    ASSERT_EQ(interstitials(*shell), 1u);
    EXPECT_EQ(shell->ads.shown().back().option["popupImage"], "images/ui/ads/interstitial/bg2.jpg");
    shell->ads.dispatch(eng::Json{{"name", "interstitial"}, {"phase", "showed"}});
    EXPECT_EQ(scene->pauses, 1);
    auto onClose = shell->ads.shown().back().onClose;
    onClose();  // the frame's close button
    onClose();  // the adapter's own close
    EXPECT_EQ(scene->resumes, 1);
}

TEST_F(ResumeFixture, AnAdapterClosingOnItsOwnResumesTheScene) {
    background(3000);
    shell->ads.dispatch(eng::Json{{"name", "interstitial"}, {"phase", "showed"}});
    shell->ads.dispatch(eng::Json{{"name", "interstitial"}, {"phase", "closed"}});
    shell->ads.shown().back().onClose();
    EXPECT_EQ(scene->pauses, 1);
    EXPECT_EQ(scene->resumes, 1);
}

TEST_F(ResumeFixture, NoPauseWhenNoInterstitialShows) {
    background(2500);
    ASSERT_EQ(interstitials(*shell), 1u);
    s.host.advance(1000);
    EXPECT_EQ(scene->pauses, 0);
    shell->ads.shown().back().onClose();
    EXPECT_EQ(scene->resumes, 0);
}

TEST_F(ResumeFixture, ShortAbsencesSwitchedOffAndFollowedLinksBringNone) {
    background(900);
    EXPECT_EQ(interstitials(*shell), 0u);
    shell->resumeInterstitial->toDisable();
    background(5000);
    EXPECT_EQ(interstitials(*shell), 0u);
    shell->resumeInterstitial->toEnable();
    shell->ads.dispatch(eng::Json{{"name", "ads-link"}});
    background(5000);
    background(5000);
    EXPECT_EQ(interstitials(*shell), 0u);
    shell->resumeInterstitial->toEnable();
    background(5000);
    EXPECT_EQ(interstitials(*shell), 1u);
}

TEST(PopupInterstitialFrame, DogAlternatesAndCloseEndsTheInterstitialOnce) {
    Started s;
    auto& shell = s.start();
    auto popup = s.host.engine().display().newGroup();
    int closes = 0, removes = 0;
    game::AdEvent e;
    e.data = {{"name", "interstitial"}, {"phase", "showed"}, {"image", "images/ui/ads/interstitial/bg.jpg"}};
    e.group = popup;
    e.onClose = [&closes] { ++closes; };
    e.remove = [&removes, popup] {
        ++removes;
        popup->removeSelf();
    };
    shell.ads.dispatch(e);
    ASSERT_EQ(popup->numChildren(), 3u);  // background, dog, close
    auto* dog = static_cast<eng::Group*>(popup->child(1));
    EXPECT_EQ(dog->name, "犬");
    auto frame = [dog] { return dog->child(0)->isVisible ? 1 : dog->child(1)->isVisible ? 2 : 0; };
    EXPECT_EQ(frame(), 1);
    s.host.advance(560);
    EXPECT_EQ(frame(), 2);
    s.host.advance(550);
    EXPECT_EQ(frame(), 1);
    auto* close = popup->child(2);
    s.host.tap(close->x, close->y);
    s.host.advance(20);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(removes, 1);
}
