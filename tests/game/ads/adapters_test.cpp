// The reward-video adapters over their simulated networks: what each calls, which reports
// become which events, their assertions, and the built-in identifiers.
#include "game/plugin/ads/adfully.h"
#include "game/plugin/ads/applovin.h"
#include "game/plugin/ads/chartboost.h"
#include "game/plugin/ads/unity_ads.h"
#include "game/plugin/ads/vungle.h"
#include "support/script_error.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

namespace {

// The order of the members matters: ctx and sdks are built from host, so host has to come first
// and is destroyed last.
struct Adapters : ::testing::Test {
    test::TestHost host;
    game::AdsContext ctx = game::AdsContext::standard(host.app(), nullptr);
    eng::SdkSet sdks{host.engine().timers()};
    std::vector<eng::Event> events;
    int modalHides = 0;

    Adapters() {
        // Counts the requests to hide the please-wait overlay, in place of a real overlay.
        ctx.hideModal = [this] { ++modalHides; };
    }
    void listen(game::AdsObject& a) {
        a.addEventListener([this](const eng::Event& e) { events.push_back(e); });
    }
    // Listens to a and starts it with no identifiers of the configuration; once its first video
    // has had time to load, the events so far are forgotten.
    void start(game::AdAdapter& a) {
        listen(a);
        a.init({});
        host.advance(50);
        events.clear();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : events) n.push_back(e.name);
        return n;
    }
};

// "rewardedVideo" is itself thirteen characters long, so whatever follows it is ignored, while
// "rewarded" with its eight is too short to match.
TEST(CheckRewardVideo, TheFirstThirteenCharacters) {
    EXPECT_TRUE(game::AdsObject::checkRewardVideo("rewardedVideo"));
    EXPECT_TRUE(game::AdsObject::checkRewardVideo("rewardedVideo3"));
    EXPECT_TRUE(game::AdsObject::checkRewardVideo("rewardedVideoAnything"));
    EXPECT_FALSE(game::AdsObject::checkRewardVideo("rewarded"));
    EXPECT_FALSE(game::AdsObject::checkRewardVideo("footer"));
}

TEST_F(Adapters, AppLovinReloadsAfterEachVideoUnlessLimited) {
    // Each pass has its own SDK, so the call counts start again from zero.
    for (bool limit : {false, true}) {
        eng::AppLovinSdk sdk{host.engine().timers()};
        // A video of 1000 ms is over within the 1100 ms that follow show, which leaves time for
        // the next load to be counted.
        sdk.behaviour().playMs = 1000;
        game::AppLovinAdapter a(ctx, sdk);
        a.init({{"applovin_appID", "key"}, {"limitMode", limit}});
        host.advance(50);
        EXPECT_EQ(sdk.callCount("load"), 1) << "a video is loaded once the network has started";
        a.show("rewardedVideo", {});
        host.advance(1100);
        EXPECT_EQ(sdk.callCount("load") > 1, !limit) << "limitMode " << limit;
    }
}

TEST_F(Adapters, AppLovinTakesTheConfiguredKeyOrItsBuiltInOne) {
    game::AppLovinAdapter a(ctx, sdks.applovin);
    // A null identifier counts as a missing one, so the key from the settings is used. The second
    // adapter shows that a given string wins over it.
    a.init({{"applovin_appID", nullptr}});
    EXPECT_EQ(sdks.applovin.appId(), host.app().settings.sdk.applovinSdkKey);
    EXPECT_EQ(sdks.applovin.appId().size(), 86u);
    EXPECT_FALSE(sdks.applovin.verboseLogging()) << "no verbose SDK logging outside debug builds";
    eng::AppLovinSdk other{host.engine().timers()};
    game::AppLovinAdapter b(ctx, other);
    b.init({{"applovin_appID", "from-config"}});
    EXPECT_EQ(other.appId(), "from-config");
}

TEST_F(Adapters, AppLovinWithoutALoadedVideoFailsAtOnce) {
    // The outcome has to be set before start, because init already loads a video. That load finds
    // nothing, and start then clears whatever events it caused.
    sdks.applovin.setBehaviour({eng::AdOutcome::NoFill});
    game::AppLovinAdapter a(ctx, sdks.applovin);
    start(a);
    a.show("rewardedVideo2", {});
    // No time passes between show and this check: the failure is reported inside the call, without
    // waiting for the network.
    ASSERT_EQ(names(), (std::vector<std::string>{"reward-failed"}));
    EXPECT_EQ(events[0]["origin_response"], (nlohmann::ordered_json{{"response", "reward-failed"}, {"phase", "not loaded"}}));
    EXPECT_FALSE(a.isShow());
}

TEST_F(Adapters, AppLovinMapsAFullVideo) {
    game::AppLovinAdapter a(ctx, sdks.applovin);
    start(a);
    a.show("rewardedVideo", {});
    EXPECT_TRUE(a.isShow());
    // Long enough for the simulated video to play to its end and for the closing reports to
    // arrive.
    host.advance(6000);
    EXPECT_EQ(names(), (std::vector<std::string>{"displayed", "reward", "adHidden", "adReceived"}));
    EXPECT_EQ(events[1]["adnetwork"], "applovin");
}

TEST_F(Adapters, AppLovinShowFailureWhileShowingIsARewardFailure) {
    game::AppLovinAdapter a(ctx, sdks.applovin);
    listen(a);
    a.init({});
    host.advance(50);
    // The outcome changes only after the first 50 ms, when the video is already loaded. The
    // failure therefore falls on the show itself and comes as a network report, unlike the case
    // without a loaded video, which ends before the network is asked.
    sdks.applovin.behaviour().outcome = eng::AdOutcome::Fail;
    events.clear();
    a.show("rewardedVideo", {});
    host.advance(50);
    EXPECT_EQ(names(), (std::vector<std::string>{"isError", "reward-failed"}));
    EXPECT_EQ(events[0]["provider"], "applovin");
    EXPECT_EQ(modalHides, 1);
}

TEST_F(Adapters, UnityAdsFailsOnceThenPassesLateFailuresOnUnderTheirOwnName) {
    sdks.unityads.setBehaviour({eng::AdOutcome::NoFill});
    game::UnityAdsAdapter a(ctx, sdks.unityads);
    start(a);
    a.show("rewardedVideo", {});
    // As with AppLovin, a show without a loaded video ends the reward request inside the call.
    EXPECT_EQ(names(), (std::vector<std::string>{"reward-failed"}));
    eng::AdReport late;
    late.kind = eng::AdReportKind::Failed;
    late.response = "error";
    late.isError = true;
    // The request has already ended when this report arrives. It is therefore passed on under its
    // response, "error", after "isError", and no second "reward-failed" follows that could move
    // the reward chain on twice.
    sdks.unityads.inject(late);
    host.advance(50);
    EXPECT_EQ(names(), (std::vector<std::string>{"reward-failed", "isError", "error"}));
    EXPECT_EQ(modalHides, 1) << "Unity Ads hides the please-wait overlay on any failure";
    EXPECT_EQ(sdks.unityads.appId().size(), 36u) << "the built-in game id";
}

TEST_F(Adapters, VungleAssertsAndShowsItsIncentivizedAd) {
    game::VungleAdapter a(ctx, sdks.vungle);
    listen(a);
    // show checks for init before anything else is done with the slot, so even a valid reward slot
    // stops here.
    EXPECT_EQ(test::scriptErrorOf([&] { a.show("rewardedVideo", {}); }), "ERROR : vungle.init() をして下さい");
    a.init({});
    EXPECT_EQ(sdks.vungle.appId(), host.app().settings.sdk.vungleAppIdOther);
    // An unknown slot and an empty one are told apart by their messages, and both are refused
    // after init too.
    EXPECT_EQ(test::scriptErrorOf([&] { a.prepare("wall", {}); }), "ERROR : 存在しないads_typeです");
    EXPECT_EQ(test::scriptErrorOf([&] { a.prepare("", {}); }), "ERROR : ads_typeが指定されていません");
    host.advance(50);
    events.clear();
    a.show("rewardedVideo", {});
    host.advance(6000);
    // Displayed, watched, closed, and the network's cache has the next ad.
    EXPECT_EQ(names(), (std::vector<std::string>{"unknown_event", "reward", "unknown_event", "unknown_event"}));
    EXPECT_EQ(sdks.vungle.callCount("show incentivized"), 1);
}

TEST_F(Adapters, ChartboostLocationsAndFailuresOutsideRewardSlots) {
    // Slots are not the network's locations: "wall" has its own name there, the numbered reward
    // slots share one location, and other names pass through unchanged.
    EXPECT_EQ(game::ChartboostAdapter::location("wall"), "moreApps");
    EXPECT_EQ(game::ChartboostAdapter::location("rewardedVideo3"), "rewardedVideo");
    EXPECT_EQ(game::ChartboostAdapter::location("interstitial"), "interstitial");

    game::ChartboostAdapter a(ctx, sdks.chartboost);
    listen(a);
    a.init({{"chartboost_appID", "app"}, {"chartboost_appSignature", "sig"}});
    EXPECT_FALSE(a.ready());
    host.advance(50);
    EXPECT_TRUE(a.ready()) << "ready once the network reported its start";
    EXPECT_EQ(sdks.chartboost.callCount("cache rewardedVideo"), 1);
    events.clear();
    a.show("wall", {});
    a.show("interstitial", {});
    // Both shows fail inside the call. Their event is "failed" and not "reward-failed", so a
    // missing wall or interstitial cannot be taken for the end of a reward request.
    EXPECT_EQ(names(), (std::vector<std::string>{"failed", "failed"})) << "only reward slots move the reward chain";
    a.show("rewardedVideo2", {});
    host.advance(6000);
    // The slot was "rewardedVideo2", yet the network is asked for the shared location that init
    // had cached.
    EXPECT_EQ(sdks.chartboost.callCount("show rewardedVideo"), 1);
    // The network caches its next video by itself (the adapter starts it with auto-cache).
    EXPECT_EQ(names(), (std::vector<std::string>{"failed", "failed", "willDisplay", "reward", "closed", "cached"}));
    EXPECT_TRUE(sdks.chartboost.isLoaded("rewardedVideo"));
}

TEST_F(Adapters, ChartboostPrepareWaitsForTheStartAndCallsItsListenerOnce) {
    // With the start at 2500 ms, the tries at 1000 and 2000 ms still find the network not ready.
    // The one at 3000 ms succeeds, which lies between the checks at 2000 and 3100 ms.
    sdks.chartboost.behaviour().startMs = 2500;
    game::ChartboostAdapter a(ctx, sdks.chartboost);
    a.init({});
    int prepared = 0;
    game::AdOption o;
    o.onPrepared = [&] { ++prepared; };
    a.prepare("wall", o);
    host.advance(2000);
    EXPECT_EQ(sdks.chartboost.callCount("cache moreApps"), 0);
    host.advance(1100);
    EXPECT_EQ(sdks.chartboost.callCount("cache moreApps"), 1) << "tried again each second until ready";
    host.advance(100);
    EXPECT_EQ(prepared, 1);
    // This prepare brings no listener of its own. The count staying at 1 shows that the listener
    // of the first call is not kept for later ones.
    a.prepare("wall", {});
    host.advance(100);
    EXPECT_EQ(prepared, 1);
}

TEST_F(Adapters, AdfullyInTheSimulatorRewardsAtOnce) {
    // Set before init, which then leaves the network unstarted. The reward comes from the adapter
    // itself, inside show, for any slot name and with an empty response.
    host.platform().info().isSimulator = true;
    game::AdfullyAdapter a(ctx, sdks.adfully);
    listen(a);
    a.init({{"adfullyAdsId", "x"}});
    EXPECT_FALSE(sdks.adfully.started());
    a.show("anything", {});
    ASSERT_EQ(names(), (std::vector<std::string>{"reward"}));
    EXPECT_TRUE(events[0]["origin_response"].empty());
}

TEST_F(Adapters, ReportsBeforeInitAreAssertions) {
    game::AppLovinAdapter a(ctx, sdks.applovin);
    // The same slot check follows once init has run: "footer" is no slot of this adapter, so show
    // stops with the other message.
    EXPECT_EQ(test::scriptErrorOf([&] { a.prepare("rewardedVideo", {}); }), "ERROR : ads.init() をして下さい");
    a.init({});
    EXPECT_EQ(test::scriptErrorOf([&] { a.show("footer", {}); }), "ERROR : 存在しないads_typeです");
}

} // namespace
