// Hiding and re-showing the visible ads around full-screen popups: the hide counter, nested
// hides, displays that name a slot, and the slots that hide leaves alone.
#include "ads_world.h"

#include <gtest/gtest.h>

namespace {

using adtest::AdsWorld;
using adtest::place;

const char* kAnswer = R"({"ads":[
  {"type":"footer","service":"nend","url":"http://127.0.0.1:9/footer.html"},
  {"type":"native_ads","service":"nend","url":"http://127.0.0.1:9/native_ads.html"},
  {"type":"game_end","service":"nend","url":"http://127.0.0.1:9/game_end.html"},
  {"type":"interstitial","service":"quiva","url":"http://127.0.0.1:9/interstitial.html"}]})";

struct Hide : ::testing::Test {
    AdsWorld w{false};
    // Each test starts with two slots visible, their fades finished and the hide counter at 0.
    void SetUp() override {
        w.ads().applyConfiguration(kAnswer);
        w.ads().show("footer", place(0, 1036, 640, 100));
        w.ads().show("native_ads", place(31, 30, 265, 112));
        w.host->advance(250);
    }
    // Hidden views are kept beyond the right or bottom edge of the 640 by 1136 screen, so the
    // place alone decides. A slot without a view counts as not on screen.
    bool onScreen(const std::string& slot) {
        const auto* v = w.view(slot);
        return v && v->x < 640 && v->y < 1136;
    }
};

TEST_F(Hide, NestedHidesComeBackAtTheLastDisplay) {
    w.ads().hide();
    w.ads().hide();
    EXPECT_FALSE(onScreen("footer"));
    EXPECT_FALSE(onScreen("native_ads"));
    w.ads().display();
    // The counter goes 2, 1, 0, and the ads return only at 0. Each hide sends its event, while
    // displays send theirs only when they reveal something: two against one below.
    EXPECT_EQ(w.ads().hideCounter(), 1);
    EXPECT_FALSE(onScreen("footer")) << "one display of two hides reveals nothing";
    w.ads().display();
    EXPECT_EQ(w.ads().hideCounter(), 0);
    EXPECT_TRUE(onScreen("footer"));
    EXPECT_TRUE(onScreen("native_ads"));
    EXPECT_DOUBLE_EQ(w.view("footer")->x, 320) << "back exactly at the remembered place";
    EXPECT_DOUBLE_EQ(w.view("footer")->y, 1086);
    EXPECT_EQ(w.count("ads-hide"), 2);
    EXPECT_EQ(w.count("ads-display"), 1);
}

TEST_F(Hide, ADisplayNamingASlotRevealsAllOnceTheCountReachesZero) {
    w.ads().hide();
    w.ads().display("footer");
    EXPECT_TRUE(onScreen("footer"));
    EXPECT_TRUE(onScreen("native_ads")) << "the count reached 0";
    // The counter is already 0 here and must not drop below it, or the next hide would be
    // cancelled out.
    w.ads().display("native_ads");
    EXPECT_EQ(w.ads().hideCounter(), 0);
    EXPECT_TRUE(onScreen("native_ads"));
}

TEST_F(Hide, ADisplayWithoutAHideRevealsNothingAndKeepsTheCountAtZero) {
    // A removed slot has nothing to return to, so display cannot bring it back.
    w.ads().remove("footer");
    w.ads().display();
    EXPECT_EQ(w.ads().hideCounter(), 0);
    EXPECT_FALSE(onScreen("footer"));
}

TEST_F(Hide, AReturnedSlotIsNotRecordedSoHideLeavesItWhereItIs) {
    // The last argument asks for the slot to be returned to the caller. Such a slot is missing
    // from showingAds, the record that hide works from, and its owner has to move it.
    w.ads().show("game_end", place(90, 386, 459, 382, true));
    EXPECT_EQ(w.ads().showingAds().count("game_end"), 0u);
    w.ads().hide();
    EXPECT_TRUE(onScreen("game_end"));
    EXPECT_FALSE(onScreen("footer"));
}

TEST_F(Hide, TheHouseInterstitialIsNotShownWhileAdsAreHidden) {
    w.ads().hide();
    w.ads().show("interstitial");
    EXPECT_FALSE(w.ads().interstitial().isShown());
    EXPECT_EQ(w.ads().showingAds().count("interstitial"), 0u);
}

TEST_F(Hide, APopupInterstitialInsideAHideGivesTheFooterBackOnlyAtTheLastDisplay) {
    // This pair brings the counter back to 0, so the popup is allowed to show.
    w.ads().hide();
    w.ads().display();
    w.ads().show("interstitial");
    ASSERT_TRUE(w.ads().interstitial().isShown());
    EXPECT_EQ(w.count("interstitial"), 1);
    EXPECT_EQ(w.count("ads-show-interstitial"), 1);
    EXPECT_FALSE(onScreen("footer")) << "the popup hides the other ads";

    // Two hides now hold, the popup's own and this one. Closing the popup releases the first, and
    // the display at the end releases the second and brings the footer back.
    w.ads().hide();  // e.g. the exit popup over it
    w.ads().interstitial().remove();
    EXPECT_EQ(w.count("ads-close-interstitial"), 1);
    EXPECT_FALSE(onScreen("footer")) << "the outer hide still holds";
    EXPECT_EQ(w.ads().showingAds().count("interstitial"), 0u);
    w.ads().display();
    EXPECT_TRUE(onScreen("footer"));
}

} // namespace
