// The simulated ad networks: reports come later on the virtual clock, shows play out as the host
// set them (reward, fail, no fill, silence), and every call the app makes is recorded.
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/sdk/sdk_set.h"

#include <gtest/gtest.h>

namespace {

using eng::AdReport;
using eng::AdReportKind;

// Members are built in the order they are declared: the engine takes the clock, and the networks
// take the engine's timers. Moving one above what it depends on would hand over something not yet
// constructed.
struct Sdks : ::testing::Test {
    eng::VirtualClock clock;
    eng::Engine engine{clock};
    eng::SdkSet sdks{engine.timers()};
    std::vector<AdReport> reports;
    // The callback captures this and appends to the shared list, so reports from any network given
    // it land in arrival order. Tests clear the list between phases to keep kinds() down to what
    // the last step caused.
    eng::SimulatedAdNetwork::Listener listener() {
        return [this](const AdReport& r) { reports.push_back(r); };
    }
    std::vector<AdReportKind> kinds() const {
        std::vector<AdReportKind> k;
        for (const auto& r : reports) k.push_back(r.kind);
        return k;
    }
};

TEST_F(Sdks, AppLovinLoadsOnRequestAndPlaysAVideoToTheEnd) {
    auto& al = sdks.applovin;
    al.behaviour().loadMs = 500;
    al.behaviour().playMs = 4000;
    al.init("key", false, listener());
    // The network must not call back into the app from inside init, or the app would hear a start
    // before its own setup call had returned.
    EXPECT_TRUE(reports.empty()) << "the start is reported later, not inside init";
    engine.advance(20);
    ASSERT_EQ(kinds(), (std::vector{AdReportKind::Started}));
    EXPECT_FALSE(al.isLoaded(eng::AppLovinSdk::kRewarded)) << "AppLovin does not cache by itself";

    al.load(eng::AppLovinSdk::kRewarded);
    // The two advances bracket the 500 ms load: after 400 ms nothing is ready, after 600 ms it is.
    engine.advance(400);
    EXPECT_FALSE(al.isLoaded(eng::AppLovinSdk::kRewarded));
    engine.advance(200);
    EXPECT_TRUE(al.isLoaded(eng::AppLovinSdk::kRewarded));

    // Drops the reports of the start and the load, so the lists below hold the show alone.
    reports.clear();
    al.show(eng::AppLovinSdk::kRewarded);
    engine.advance(20);
    ASSERT_EQ(kinds(), (std::vector{AdReportKind::Displayed}));
    EXPECT_EQ(reports[0].response, "adDisplayed");
    // The clock now stands 4020 ms after the show, past the 4000 ms of play, so completion and
    // closing both arrive, in that order.
    engine.advance(4000);
    EXPECT_EQ(kinds(), (std::vector{AdReportKind::Displayed, AdReportKind::Completed, AdReportKind::Closed}));
    EXPECT_FALSE(al.isLoaded(eng::AppLovinSdk::kRewarded)) << "a shown video is used up";
    // Only calls that ask for something are logged; the isLoaded queries above leave no entry.
    EXPECT_EQ(al.calls(), (std::vector<std::string>{"init", "load REWARDED", "show REWARDED"}));
    EXPECT_EQ(al.appId(), "key");
}

TEST_F(Sdks, OutcomesOfAShowAsTheHostSetsThem) {
    struct Case {
        eng::AdOutcome outcome;
        bool answers;
        bool loadsAfterStart;
        std::vector<AdReportKind> afterShow;
    };
    const std::vector<Case> cases{
        // A network that caches by itself has its next ad once a show has ended.
        {eng::AdOutcome::Reward, true, true,
         {AdReportKind::Displayed, AdReportKind::Completed, AdReportKind::Closed, AdReportKind::Loaded}},
        {eng::AdOutcome::Fail, true, true, {AdReportKind::Failed, AdReportKind::Loaded}},
        {eng::AdOutcome::Reward, false, true, {}},
        {eng::AdOutcome::NoFill, true, false, {}},
    };
    // Each case gets its own clock, engine and network, so no timer or loaded ad carries over from
    // the case before.
    for (const auto& c : cases) {
        eng::VirtualClock vc;
        eng::Engine e{vc};
        eng::UnityAdsSdk unity{e.timers()};
        std::vector<AdReport> got;
        unity.setBehaviour({c.outcome, c.answers, 0, 0, 1000});
        unity.init("game", [&](const AdReport& r) { got.push_back(r); });
        e.advance(20);
        EXPECT_EQ(unity.isLoaded(eng::UnityAdsSdk::kPlacement), c.loadsAfterStart);
        got.clear();
        // With no fill there is nothing to show, so that case expects no reports because no show
        // was made. The silent case does show, and its empty list means that the network kept
        // quiet.
        if (unity.isLoaded(eng::UnityAdsSdk::kPlacement)) unity.show(eng::UnityAdsSdk::kPlacement);
        e.advance(2000);
        std::vector<AdReportKind> k;
        for (const auto& r : got) k.push_back(r.kind);
        EXPECT_EQ(k, c.afterShow);
        // The show uses up the ad. A network that answers has fetched another within the 2000 ms,
        // even after a failed show; a silent one has not, so true && false gives false.
        EXPECT_EQ(unity.isLoaded(eng::UnityAdsSdk::kPlacement), c.answers && c.loadsAfterStart);
        for (const auto& r : got) {
            if (r.kind == AdReportKind::Failed) {
                EXPECT_TRUE(r.isError);
            }
        }
    }
}

TEST_F(Sdks, NoFillMakesALoadFailAndDropsWhatWasLoaded) {
    auto& cb = sdks.chartboost;
    cb.init("app", "sig", true, listener());
    cb.cache("rewardedVideo");
    engine.advance(20);
    EXPECT_TRUE(cb.isLoaded("rewardedVideo"));
    // The setting goes through the whole set and reaches this network at once: the loaded video is
    // gone before the clock moves again.
    sdks.setAdOutcome(eng::AdOutcome::NoFill);
    EXPECT_FALSE(cb.isLoaded("rewardedVideo"));
    reports.clear();
    cb.cache("moreApps");
    engine.advance(20);
    // Exactly one report, naming the requested type, lets the app tell which of its requests
    // failed.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, AdReportKind::Failed);
    EXPECT_TRUE(reports[0].isError);
    EXPECT_EQ(reports[0].adType, "moreApps");
    EXPECT_EQ(cb.calls(), (std::vector<std::string>{"init autoCache", "cache rewardedVideo", "cache moreApps"}));
}

TEST_F(Sdks, VungleWithoutACachedAdReportsAFailedStart) {
    auto& v = sdks.vungle;
    // Only the outcome is given here; the other settings keep their defaults.
    v.setBehaviour({eng::AdOutcome::NoFill});
    v.init("vungle", "id", listener());
    engine.advance(20);
    EXPECT_FALSE(v.isAdAvailable());
    reports.clear();
    v.show(eng::VungleSdk::kIncentivized);
    engine.advance(20);
    // A show without an ad still answers, once, so an app waiting for the result is not left
    // hanging.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].response, "adStart");
    EXPECT_TRUE(reports[0].isError);
    EXPECT_EQ(v.provider(), "vungle");
}

TEST_F(Sdks, ReportsPendingWhenANetworkGoesAreNotDelivered) {
    int heard = 0;
    {
        // The inner scope destroys the network while its start report, due after 1000 ms, is still
        // waiting on the engine's timers, which live on.
        eng::AdfullySdk ad{engine.timers()};
        ad.setBehaviour({eng::AdOutcome::Reward, true, 1000});
        ad.init("x", [&](const AdReport&) { ++heard; });
    }
    // Runs well past the 1000 ms. A timer that outlived its network would fire here and raise the
    // count.
    engine.advance(2000);
    EXPECT_EQ(heard, 0);
}

TEST_F(Sdks, AnalyticsRecordsEventsOnlyOnceStarted) {
    auto& a = sdks.analytics;
    EXPECT_FALSE(a.logEvent("early", std::nullopt));
    nlohmann::ordered_json heard;
    a.init({{"apiKey", "K"}}, [&](const nlohmann::ordered_json& e) { heard = e; });
    // Events are accepted as soon as init returns, before the listener has heard the init phase,
    // which needs the clock to advance.
    EXPECT_TRUE(a.logEvent("result", std::map<std::string, std::string>{{"stageId", "3"}}));
    EXPECT_TRUE(a.logEvent("bare", std::nullopt));
    engine.advance(20);
    EXPECT_EQ(heard.value("phase", ""), "init");
    // Two, not three: the event refused before the start was not kept for later either.
    ASSERT_EQ(a.events().size(), 2u);
    EXPECT_EQ(a.events()[0].params->at("stageId"), "3");
    // An event logged without parameters stays without them, rather than getting an empty map.
    EXPECT_FALSE(a.events()[1].params.has_value());
}

TEST(AdOutcomeWords, ParseTheDriversWords) {
    eng::AdOutcome o{};
    EXPECT_TRUE(eng::parseAdOutcome("nofill", o));
    EXPECT_EQ(o, eng::AdOutcome::NoFill);
    EXPECT_TRUE(eng::parseAdOutcome("fail", o));
    EXPECT_EQ(o, eng::AdOutcome::Fail);
    // Case matters: the capitalised word is refused.
    EXPECT_FALSE(eng::parseAdOutcome("Reward", o));
}

} // namespace
