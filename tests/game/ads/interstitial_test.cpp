// The house interstitial: its entrance, its page, links, closes, and the reload from the third
// close on; and the ad layer around it.
#include "ads_world.h"
#include "engine/display/group.h"

#include <gtest/gtest.h>

namespace {

using adtest::AdsWorld;

// Drives the house interstitial through the ad layer on a test host with no server, moving time by
// hand. SetUp applies one house entry, which makes the page's web view before any show; a test
// then shows, advances past the entrance, closes with remove() or an injected link, and advances
// past the fade. Two records are compared: w.events holds what the layer passed to the app, order
// what the interstitial itself dispatched. The page and the popup's group are positioned
// separately, so each is checked by itself.
struct House : ::testing::Test {
    AdsWorld w{false};
    game::Interstitial& house() { return w.ads().interstitial(); }
    // Looks the view up anew on each call, so a check after an advance reads the current state.
    // The id is dereferenced unchecked: the configuration must have made the view first.
    const eng::WebView* page() { return w.web().get(*house().webview()); }
    void SetUp() override {
        w.ads().applyConfiguration(R"({"ads":[{"type":"interstitial","service":"quiva","url":"http://127.0.0.1:9/house.html"}]})");
        // Listens on the interstitial, not on the layer. An event without a phase is recorded with
        // a bare colon at its end, as in "ads-link:".
        house().addEventListener([this](const eng::Event& e) { order.push_back(e.name + ":" + e.data.value("phase", "")); });
    }
    std::vector<std::string> order;
};

TEST_F(House, TheEntranceCoversTheScreenAndBringsThePageIn) {
    ASSERT_TRUE(house().webview().has_value());
    EXPECT_DOUBLE_EQ(page()->x, 1280) << "the page waits out of sight";
    EXPECT_EQ(house().graphicsVersion(), 1);

    w.ads().show("interstitial");
    ASSERT_TRUE(house().isShown());
    ASSERT_EQ(w.count("interstitial"), 1);
    // This reference points into the events vector, so it has to be read before another event can
    // be added and move the storage.
    const auto& showed = w.last("interstitial");
    EXPECT_EQ(showed["phase"], "showed");
    EXPECT_EQ(showed["image"], "images/ads/popup.jpg");
    // The cast throws unless the target holds exactly this type, which fails the test.
    auto popup = std::any_cast<game::InterstitialShowed>(showed.target);
    EXPECT_EQ(popup.group, house().group());
    EXPECT_TRUE(popup.option.onClose) << "a callback that does nothing stands in";

    auto group = house().group();
    ASSERT_TRUE(group.get());
    auto* cover = group->child(0);
    ASSERT_NE(cover, nullptr);
    EXPECT_DOUBLE_EQ(cover->alpha, 0);
    EXPECT_TRUE(cover->isHitTestable) << "the cover catches every touch";

    w.host->engine().tweens().pauseAll();  // another popup pauses everything
    // The page has reached its place after 150 ms; the group's alpha is checked only after 300
    // more, 450 in all.
    w.host->advance(150);
    EXPECT_DOUBLE_EQ(page()->x, 319) << "the entrance resumed itself";
    EXPECT_DOUBLE_EQ(page()->y, 670);
    w.host->advance(300);
    EXPECT_DOUBLE_EQ(group->alpha, 1);

    w.ads().show("interstitial");
    EXPECT_EQ(w.count("interstitial"), 1) << "a second show while it is up does nothing";
}

TEST_F(House, LinksOfThePage) {
    struct Case {
        const char* url;
        bool closes;
        bool opens;
        bool adsLink;
    };
    // Only the #close fragment closes without a link event. The store address merely ends in
    // "close" and counts as an outside link; the javascript one is reported and closes the popup,
    // but no URL is opened for it.
    const std::vector<Case> cases{
        {"http://127.0.0.1:9/house.html#close", true, false, false},
        {"http://127.0.0.1:9/house.html#next", false, false, false},
        {"https://store.example/app/close", true, true, true},
        {"javascript:alert(1)", true, false, true},
    };
    for (const auto& c : cases) {
        order.clear();
        // All cases share one host and its list of opened URLs keeps growing, so each case
        // compares with the length before its own link.
        std::size_t opened = w.host->platform().native().openedURLs().size();
        w.ads().show("interstitial");
        // Drops what the show itself dispatched, leaving only the link's events for the
        // comparison.
        order.clear();
        w.web().injectLink(*house().webview(), c.url);
        EXPECT_EQ(!house().isShown(), c.closes) << c.url;
        EXPECT_EQ(w.host->platform().native().openedURLs().size() > opened, c.opens) << c.url;
        if (c.adsLink) {
            EXPECT_EQ(order, (std::vector<std::string>{"ads-link:", "interstitial:closed"})) << c.url;
        }
        // "#next" leaves the popup up, and a show while it is up does nothing, so it is closed
        // here; 300 ms then outlast the 230 ms fade.
        if (house().isShown()) house().remove();
        w.host->advance(300);
    }
    EXPECT_EQ(w.count("ads-link"), 2) << "passed on to the app once each";
}

TEST_F(House, EveryCloseCallsOnCloseAndTheThirdReloadsThePage) {
    int closes = 0;
    game::AdOption option;
    option.onClose = [&] { ++closes; };
    int loads = page()->loads;
    for (int n = 1; n <= 4; ++n) {
        w.ads().show("interstitial", option);
        w.host->advance(400);
        house().remove();
        w.host->advance(300);
        EXPECT_EQ(closes, n);
        EXPECT_EQ(house().showCounter(), n);
        // Closes 1 to 4 give 0, 0, 1 and 2 extra loads: the third close reloads, and so does the
        // one after it.
        EXPECT_EQ(page()->loads, loads + std::max(0, n - 2)) << "close " << n;
        EXPECT_FALSE(house().group().get()) << "the popup is gone after its fade";
        EXPECT_DOUBLE_EQ(page()->x, 1280);
    }
    EXPECT_EQ(w.count("ads-close-interstitial"), 4);
}

// A show during the 230 ms closing fade gets a popup of its own: the fading one still ends
// (its completion resets the adapter) and the new entrance still resumes itself.
TEST_F(House, AShowDuringTheClosingFadeGetsAPopupOfItsOwn) {
    w.ads().show("interstitial");
    w.host->advance(400);
    // The handle does not keep the popup alive: it turns empty when the popup is destroyed, which
    // the checks below rely on.
    auto first = house().group();
    house().remove();
    w.host->advance(100);  // mid-fade
    ASSERT_TRUE(first.get());
    w.ads().show("interstitial");
    ASSERT_TRUE(house().isShown());
    auto second = house().group();
    ASSERT_TRUE(second.get());
    EXPECT_NE(second, first);
    // 300 ms after the close the first fade is over, while the second entrance is 200 ms old.
    w.host->advance(200);
    EXPECT_FALSE(first.get()) << "the closing fade ran to its end";
    EXPECT_TRUE(second.get()) << "and took only its own popup with it";
    w.host->engine().tweens().pauseAll();  // another popup pauses everything
    w.host->advance(200);
    EXPECT_DOUBLE_EQ(second->alpha, 1) << "the new entrance resumed itself";
    EXPECT_DOUBLE_EQ(page()->x, 319);
    EXPECT_DOUBLE_EQ(page()->alpha, 1);

    house().remove();
    w.host->advance(300);
    EXPECT_DOUBLE_EQ(page()->x, 1280) << "a close after it readies the page again";
}

// A second close during the fade is no close: onClose once, "closed" once, and the layer's
// hide held by somebody else (the exit popup) stays held.
TEST_F(House, ASecondCloseDuringTheFadeDoesNothing) {
    int closes = 0;
    game::AdOption option;
    option.onClose = [&] { ++closes; };
    w.ads().show("interstitial", option);
    w.host->advance(400);
    // The show took one hide of the layer; remove() gives it back at once, without waiting for the
    // fade.
    ASSERT_EQ(w.ads().hideCounter(), 1);
    house().remove();
    EXPECT_EQ(w.ads().hideCounter(), 0);
    w.ads().hide();  // the exit popup opens
    w.host->advance(50);
    house().remove();
    w.host->advance(300);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(w.count("ads-close-interstitial"), 1);
    // Had the second remove() released a hide too, the counter would be 0 here.
    EXPECT_EQ(w.ads().hideCounter(), 1) << "the exit popup's hide is still its own";
}

TEST_F(House, UnrevealMovesThePopupButNotThePage) {
    w.ads().show("interstitial");
    w.host->advance(400);
    house().unreveal();
    EXPECT_DOUBLE_EQ(house().group()->x, 1280);
    EXPECT_DOUBLE_EQ(house().group()->y, 2272);
    EXPECT_DOUBLE_EQ(page()->x, 319);
    house().reveal();
    EXPECT_DOUBLE_EQ(house().group()->x, 0);
    EXPECT_DOUBLE_EQ(house().group()->y, 0);
}

} // namespace
