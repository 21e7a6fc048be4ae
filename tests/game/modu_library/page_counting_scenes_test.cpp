/*
 * Checks the layer that wraps scene changes with page counting, interstitial adverts, side covers
 * and overlay handling. Each gotoScene adds to a page count, and when the count reaches a multiple
 * of the interval an advert is asked for after a short delay. The fixture replaces the advert call
 * with a recorder, so the tests compare what was asked and when on the host's clock. One test uses
 * the real advert module instead, to see that a change removes what is showing.
 */
#include "game/modu/page_counting_scenes.h"

#include "engine/display/transform.h"
#include "game/app.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/ads/interstitial.h"
#include "library_display_fixture.h"

namespace {

using namespace game;

class PageCountingScenesTest : public library_test::LibraryDisplayTest {
protected:
    PageCountingScenesTest() {
        // Empty scenes are enough, as the tests need targets to change to and nothing inside them.
        for (const char* name : {"scenes.a", "scenes.b", "overlays.o"})
            host.app().composer().registerScene(name, [] { return std::make_unique<eng::Scene>(); });
        scenes.showAd = [this](const std::string& slot) { asked.push_back({slot, nowMs()}); };
    }
    // The clock's count is divided by 1000 to get milliseconds, the unit of the expected 50 below.
    double nowMs() { return static_cast<double>(host.clock().now()) / 1000.0; }
    // Alternates between the two scenes, beginning with "scenes.b". The 100 ms after each change
    // outlast the advert's delay, so a request is recorded before the next change.
    void change(int times) {
        for (int i = 0; i < times; ++i) {
            scenes.gotoScene(i % 2 ? "scenes.a" : "scenes.b", eng::SceneOptions{});
            host.advance(100);
        }
    }

    PageCountingScenes scenes;
    std::vector<std::pair<std::string, double>> asked;
};

TEST_F(PageCountingScenesTest, AnInterstitialAtEveryTwelfthChangeFiftyMillisecondsAfterIt) {
    change(11);
    EXPECT_TRUE(asked.empty());
    const double at = nowMs();
    scenes.gotoScene("scenes.a", eng::SceneOptions{});
    // Checked at 40 and at 70 ms, on both sides of the 50 ms delay. The tolerance of 17 ms allows
    // for about one frame.
    host.advance(40);
    EXPECT_TRUE(asked.empty());
    host.advance(30);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "interstitial");
    EXPECT_NEAR(asked[0].second - at, 50, 17);
    change(12);
    EXPECT_EQ(asked.size(), 2u);
    // The count goes on after an advert instead of returning to 0, so the second request comes at
    // 24.
    EXPECT_EQ(scenes.page_num, 24);
}

TEST_F(PageCountingScenesTest, PageIntervalFromTheUserDataAndTheCountReset) {
    host.app().userInfoData["page_interval"] = 3;
    change(3);
    EXPECT_EQ(asked.size(), 1u);
    change(2);
    // Five changes have been counted by now. Without the reset the next one would be the sixth and
    // bring an advert; with it, the third change from here does.
    scenes.resetPageNum();
    change(2);
    EXPECT_EQ(asked.size(), 1u);
    change(1);
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(PageCountingScenesTest, OptionsWithoutAnEffectFadeAtOnceAndTheCoversAreDrawnAnew) {
    scenes.gotoScene("scenes.a", eng::SceneOptions{});
    host.advance(17);
    EXPECT_EQ(host.app().composer().currentSceneName(), "scenes.a");  // time 0: done at once
    ASSERT_TRUE(scenes.left_cover);
    // Remembered to show that the second change disposes of this cover and does not merely add
    // another.
    auto* oldLeft = scenes.left_cover.get();
    const auto left = eng::contentBounds(*scenes.left_cover);
    const auto right = eng::contentBounds(*scenes.right_cover);
    // The covers lie outside the 640 wide content: the left one from -320 to 0, the right one from
    // 640 on.
    EXPECT_DOUBLE_EQ(left.xMax, 0);
    EXPECT_DOUBLE_EQ(left.xMin, -320);
    EXPECT_DOUBLE_EQ(right.xMin, 640);
    EXPECT_DOUBLE_EQ(right.yMax, 1136);
    EXPECT_EQ(scenes.left_cover->fillColor(), eng::Color::clamped(0, 0, 0));

    scenes.gotoScene("scenes.b");
    EXPECT_FALSE(oldLeft->alive());
    EXPECT_TRUE(scenes.left_cover);
}

TEST_F(PageCountingScenesTest, ChangesRemoveTheAdvertsShownAndOverlaysTakeTheCoversAway) {
    auto& ads = host.app().ads();
    // Puts a real interstitial on show, so the change below has something to remove.
    ads.applyConfiguration(R"({"ads":[{"type":"interstitial","service":"quiva","url":"http://127.0.0.1:9/house.html"}]})");
    ads.show("interstitial");
    ASSERT_EQ(ads.showingAds().count("interstitial"), 1u);
    ASSERT_TRUE(ads.interstitial().isShown());
    scenes.gotoScene("scenes.a", eng::SceneOptions{});
    EXPECT_TRUE(ads.showingAds().empty());
    EXPECT_FALSE(ads.interstitial().isShown()) << "removed, not only forgotten";
    EXPECT_EQ(ads.service("interstitial"), "") << "the configuration is forgotten";
    host.advance(17);
    int hides = 0, shows = 0;
    scenes.adlistHide = [&] { ++hides; };
    scenes.adlistShow = [&] { ++shows; };
    scenes.showOverlay("overlays.o");
    // An overlay clears the covers at once, while its mark appears after a delay: not yet right
    // after the call, but there 120 ms later.
    EXPECT_FALSE(scenes.left_cover);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(scenes.overlayMark());
    host.advance(120);
    EXPECT_TRUE(scenes.overlayMark());
    // Clears the mark while the overlay is still open; hiding it afterwards must still call
    // adlistShow.
    scenes.removeRemoteFlg();
    EXPECT_FALSE(scenes.overlayMark());
    scenes.hideOverlay();
    EXPECT_EQ(shows, 1);
}

} // namespace
