// The AdMob adapter over the simulated SDK and banner extension: waiting shows, hide and
// re-show, reward videos, the rectangle popup interstitial and its single close.
#include "game/plugin/ads/admob.h"
#include "game/plugin/ads/popup_interstitial.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <any>

namespace {

// Runs the AdMob adapter directly against a simulated SDK and banner extension, without the ad
// layer in between. init hands over the slot records; tests then call show, remove, unreveal and
// reveal and use host.advance to let starts, loads and videos happen on the host's timers. Results
// are read from two sides: the call logs and visible sets of the SDK or extension, and the events
// the adapter raised. Members are declared in order of need, so at destruction the adapter goes
// before the sdk, ext and host it was made from.
struct Admob {
    test::TestHost host;
    game::AdsContext ctx = game::AdsContext::standard(host.app(), nullptr);
    eng::AdmobSdk sdk{host.engine().timers()};
    eng::AdmobBannerExtension ext{host.engine().timers()};
    std::unique_ptr<game::AdmobAdapter> adapter;
    std::vector<eng::Event> events;

    explicit Admob(bool withExtension = true) {
        // Set before the adapter is made, so the adapter meets the extension in this state from
        // the start.
        ext.available = withExtension;
        adapter = std::make_unique<game::AdmobAdapter>(ctx, sdk, &ext);
        // The listener captures this, so an Admob must stay where it was built and not be copied
        // or moved.
        adapter->addEventListener([this](const eng::Event& e) { events.push_back(e); });
    }
    void init(const char* records) { adapter->init(eng::Json::parse(records)); }
    // Keeps the order of arrival. A text phase is appended to the name, as in "interstitial
    // showed"; an event without one gives its bare name, as in "reward-failed".
    std::vector<std::string> names(const std::string& only = "") const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (only.empty() || e.name == only) out.push_back(e.name + (e["phase"].is_string() ? " " + e["phase"].get<std::string>() : ""));
        return out;
    }
    // Ignores the phase, so the showed and closed of one interstitial count as 2.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }
};

// The position of 1000 turns up as y in the SDK's show call, and appId and testMode become its
// start options.
constexpr const char* kBanner = R"({"footer": {"appId": "app-1", "adUnitId": "u-footer", "adType": "banner",
                                               "testMode": true, "position": 1000}})";
constexpr const char* kReward = R"({"rewardedVideo": {"appId": "app-1", "adUnitId": "u-video",
                                                      "adType": "rewardedVideo"}})";

} // namespace

TEST(Admob, ABannerShownBeforeTheStartWaitsThenHidesAndComesBack) {
    Admob a;
    // With a start of 1200 ms the SDK is still starting at 1100, while at 1700 the start, the load
    // and the waiting show are done.
    a.sdk.behaviour().startMs = 1200;
    a.init(kBanner);
    EXPECT_EQ(a.sdk.options(), eng::Json({{"appId", "app-1"}, {"testMode", true}}));
    a.adapter->show("footer", {});
    EXPECT_TRUE(a.adapter->placement("footer")->showWaiting);
    a.host.advance(1100);
    EXPECT_EQ(a.sdk.callCount("load"), 0);  // not started: the prepare waits
    a.host.advance(600);
    EXPECT_TRUE(a.adapter->initialized());
    EXPECT_GE(a.sdk.callCount("load banner u-footer"), 1);
    EXPECT_EQ(a.sdk.shown(), std::set<std::string>{"banner"});
    EXPECT_EQ(a.sdk.callCount("show banner {\"y\":1000}"), 1);
    EXPECT_FALSE(a.adapter->placement("footer")->showWaiting);

    a.adapter->unreveal("footer");
    EXPECT_TRUE(a.sdk.shown().empty());
    a.adapter->show("footer", {});  // out of sight: a show does nothing
    EXPECT_TRUE(a.sdk.shown().empty());
    a.adapter->reveal("footer", {});
    EXPECT_EQ(a.sdk.shown(), std::set<std::string>{"banner"});
    a.adapter->reveal("footer", {});  // not out of sight: nothing more
    // One show came from the end of the wait and one from the first reveal. The show while out of
    // sight and the second reveal added none.
    EXPECT_EQ(a.sdk.callCount("show banner"), 2);
}

TEST(Admob, RemoveAndUnrevealMarks) {
    Admob a;
    a.init(kBanner);
    a.host.advance(50);
    a.adapter->show("footer", {});
    a.adapter->remove("footer");
    a.adapter->unreveal("footer");  // removed: not moved out of sight
    EXPECT_FALSE(a.adapter->placement("footer")->hided);
    // A new show clears the removed mark; as long as that mark stands, unreveal leaves the slot
    // alone.
    a.adapter->show("footer", {});
    EXPECT_EQ(a.sdk.shown(), std::set<std::string>{"banner"});
    EXPECT_FALSE(a.adapter->placement("footer")->removed);
    // Calls for a slot without record change nothing.
    a.adapter->show("header", {});
    a.adapter->remove("header");
    a.adapter->unreveal("header");
    // The single hide belongs to the remove of the footer. The unreveal after it and the calls for
    // the unknown header sent nothing.
    EXPECT_EQ(a.sdk.callCount("hide"), 1);
}

TEST(Admob, ARemovedBannerStaysAwayWhenItsLoadArrivesLater) {
    Admob a;
    // The load takes 300 ms, so the show after 20 ms has to wait and is still waiting when the
    // remove comes.
    a.sdk.behaviour().loadMs = 300;
    a.init(kBanner);
    a.host.advance(20);
    a.adapter->show("footer", {});  // not loaded yet: waits
    a.adapter->remove("footer");
    // Well past the end of the load, which would put the banner up now if the earlier show were
    // still waiting.
    a.host.advance(1000);
    EXPECT_TRUE(a.sdk.shown().empty());
}

TEST(Admob, ARewardVideoPlaysAndIsLoadedAgainAfterItCloses) {
    Admob a;
    a.sdk.behaviour().playMs = 3000;
    a.init(kReward);
    a.adapter->show("rewardedVideo", {});  // nothing loaded yet
    EXPECT_EQ(a.names("reward-failed"), std::vector<std::string>{"reward-failed"});
    EXPECT_EQ(a.events.back()["adnetwork"], "admob");
    // The SDK's side of the story is nested in origin_response, so the event has no text phase of
    // its own and the check above sees the bare name.
    EXPECT_EQ(a.events.back()["origin_response"]["phase"], "not loaded");
    a.host.advance(100);
    ASSERT_TRUE(a.sdk.isLoaded("rewardedVideo"));
    // Drops the failure of the first show, so the counts below speak for the second show alone.
    a.events.clear();
    a.adapter->show("rewardedVideo", {});
    // The video runs for 3000 ms, so both the reward and the close fall inside this step.
    a.host.advance(3100);
    EXPECT_EQ(a.count("reward"), 1);
    EXPECT_EQ(a.count("closed"), 1);
    EXPECT_EQ(a.count("reward-failed"), 0);
    a.host.advance(100);
    EXPECT_TRUE(a.sdk.isLoaded("rewardedVideo"));  // ready for the next show
    // A hide that moved the reward slot away does not cost the next request.
    a.adapter->unreveal("rewardedVideo");
    a.events.clear();
    a.adapter->show("rewardedVideo", {});
    a.host.advance(3100);
    EXPECT_EQ(a.count("reward"), 1);
}

TEST(Admob, TheRectanglePopupInterstitialOpensOnceAndClosesOnce) {
    Admob a;
    // A rectangle is loaded and shown by the banner extension and not by the SDK, which is why
    // this test reads a.ext.
    a.init(R"({"interstitial": {"appId": "app-1", "adUnitId": "u-rect", "adType": "rectangle", "position": 300}})");
    EXPECT_EQ(a.ext.callCount("loadBanner u-rect"), 1);  // rectangles are prepared at once
    a.host.advance(50);
    a.adapter->show("interstitial", {});
    a.adapter->show("interstitial", {});  // up already: the banner again, no second event
    ASSERT_EQ(a.names("interstitial"), std::vector<std::string>{"interstitial showed"});
    const eng::Event& showed = a.events[a.events.size() - 1];
    EXPECT_EQ(showed["image"], "images/ui/ads/interstitial/bg2.jpg");
    EXPECT_EQ(a.ext.visible(), std::set<std::string>{"u-rect"});
    // Both shows reach the extension with the record's position of 300, although one event was
    // raised.
    EXPECT_EQ(a.ext.callCount("showBanner u-rect 300"), 2);
    // The pointer form of any_cast gives null on another type where the value form throws, so the
    // ASSERT can report a mismatch.
    const auto* target = std::any_cast<game::PopupInterstitialShowed>(&showed.target);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->group);
    ASSERT_TRUE(target->option.onClose);
    // A copy is needed because closing appends an event to a.events. The vector may then move its
    // elements, which would leave target and showed dangling.
    auto remove = target->remove;
    target->option.onClose();
    remove();
    remove();  // a second close finds nothing up
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(a.names("interstitial"), (std::vector<std::string>{"interstitial showed", "interstitial closed"}));
    EXPECT_TRUE(a.ext.visible().empty());
    EXPECT_FALSE(a.adapter->popupUp());
}

TEST(Admob, ARectangleWithoutPositionOrTopIsShownWithoutPosition) {
    Admob a;
    a.init(R"({"game_end": {"appId": "app-1", "adUnitId": "u-ge", "adType": "rectangle"},
               "menu": {"appId": "app-1", "adUnitId": "u-menu", "adType": "rectangle"}})");
    game::AdOption top;
    // The menu record has no position, so the top of 120 given with the show is used in its place;
    // game_end has neither.
    top.values["top"] = 120;
    a.adapter->show("game_end", {});
    a.adapter->show("menu", top);
    const auto& calls = a.ext.calls();
    // Whole entries are compared, so a call for u-ge with a position after it would not match.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "showBanner u-ge"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "showBanner u-menu 120"), calls.end());
    // Moved away after a remove and a new show.
    a.adapter->remove("game_end");
    a.adapter->show("game_end", {});
    a.adapter->unreveal("game_end");
    // The remove before the second show set the mark that stops unreveal. hided can be true here
    // only because that show cleared it.
    EXPECT_TRUE(a.adapter->placement("game_end")->hided);
    EXPECT_EQ(a.ext.visible(), std::set<std::string>{"u-menu"});
}

TEST(Admob, WithoutTheExtensionThePopupStillRaisesItsEvents) {
    Admob a(false);
    a.init(R"({"interstitial": {"appId": "app-1", "adUnitId": "u-rect", "adType": "rectangle"}})");
    a.adapter->show("interstitial", {});
    ASSERT_EQ(a.names("interstitial"), std::vector<std::string>{"interstitial showed"});
    // any_cast by value makes a copy that lives until the call returns, so the callback stays
    // valid while the closed event is appended to a.events.
    std::any_cast<game::PopupInterstitialShowed>(a.events.back().target).remove();
    // One showed and one closed: the popup and its events do not depend on the extension that
    // would draw the advert.
    EXPECT_EQ(a.count("interstitial"), 2);
    EXPECT_TRUE(a.ext.calls().empty());
}

TEST(Admob, ReportsWithOddUnitTextsArePassedOnAndChangeNothing) {
    Admob a;
    a.init(kBanner);
    a.host.advance(20);
    a.adapter->show("footer", {});  // waiting after the load below is lost
    // The unit text is broken JSON here, names a unit without a record in the next report and is
    // empty in the last. The adapter has to take all three without throwing.
    a.sdk.inject({"loaded", "onAdLoaded", "{not json", "banner"});
    a.sdk.inject({"closed", "onAdClosed", R"({"adUnitId": "u-other"})", "interstitial"});
    a.sdk.inject({"other", "onAdLeftApplication", "", "banner"});
    a.host.advance(20);
    EXPECT_EQ(a.count("onAdLeftApplication"), 1);
    EXPECT_EQ(a.count("closed"), 1);
    // The closed unit belongs to no slot here, so its close must not start a new load.
    EXPECT_EQ(a.sdk.callCount("load interstitial"), 0);
}
