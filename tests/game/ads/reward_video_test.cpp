// Reward videos against the local server: the status probe, the weighted choice, the fallback
// chain to its end, rewards inside and outside the cancel window, and the failure reports.
#include "ads_world.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using adtest::AdsWorld;

// Follows a reward request from show to the event, alert or report that ends it, using simulated
// networks and, in most tests, the local server. A test sets the networks' behaviour, applies a
// configuration, shows the slot and advances the host's clock until the outcome is counted. On the
// way the request passes the status probe, the draw of a network and, if that network fails, the
// fallback entry. Reports reach the server separately from the events, so tests wait for them
// before reading them. The draw is also tested alone, over a table of rates.
const char* kReports = "zarto/ads/error_reports.php";

// AppLovin draws every request; Unity Ads is the one fallback.
const char* kChain = R"({"ads":[
  {"type":"rewardedVideo","service":"applovin","rate":100,"appID":"k"},
  {"type":"rewardedVideo2","service":"unityads","appID":"g"}]})";

struct Reward : ::testing::Test {
    AdsWorld w;
    // The behaviour is set before the configuration because applying that starts the networks, and
    // their first load already follows it. With NoFill set here nothing loads; an outcome changed
    // after this call affects only the show of a video already loaded.
    void configure(eng::AdBehaviour b, const char* answer = kChain) {
        for (auto* n : w.sdks().adNetworks()) n->setBehaviour(b);
        w.ads().applyConfiguration(answer);
        w.host->advance(50);  // the networks start and load
    }
    // Waits for a count above zero, not for a new event. In a test that has already seen the event
    // it returns at once, so a second request has to compare counts itself.
    bool requestAndWaitFor(const std::string& event, double ms = 10000) {
        w.ads().show("rewardedVideo");
        return w.host->advanceUntil([&] { return w.count(event) > 0; }, ms);
    }
    // The form field eventJson is a string that holds JSON, hence the second parse. at(i) throws
    // if the report has not arrived, so call waitForRequests first.
    nlohmann::json reportJson(std::size_t i) {
        return nlohmann::json::parse(w.requestsTo(kReports).at(i)["fields"]["eventJson"].get<std::string>());
    }
};

TEST_F(Reward, AWatchedVideoIsPassedOnOnce) {
    // The video plays 5000 ms, longer than the 3000 ms answer wait, so the reward also shows that
    // the wait did not fail it.
    configure({eng::AdOutcome::Reward, true, 0, 0, 5000});
    ASSERT_TRUE(requestAndWaitFor("reward"));
    EXPECT_EQ(w.count("reward"), 1);
    EXPECT_EQ(w.last("reward")["adnetwork"], "applovin");
    EXPECT_EQ(w.sdks().applovin.callCount("show"), 1);
    EXPECT_EQ(w.ads().rewardCounter(), 1);
    EXPECT_TRUE(w.ads().videoStatus().empty());
    // 61 s pass the one-minute limit for a video that does not end, so a watch left running would
    // have sent its report by now.
    w.host->advance(61000);
    EXPECT_TRUE(w.alerts().open().empty());
    EXPECT_TRUE(w.requestsTo(kReports).empty()) << "a watched video is no failure";
    EXPECT_EQ(w.count("reward-failed"), 0);
}

TEST_F(Reward, TheChainToItsEndGivesOneAlertOneEventOneReport) {
    configure({eng::AdOutcome::NoFill});
    ASSERT_TRUE(requestAndWaitFor("reward-failed"));
    // The event can come before the reports are logged, so their arrival is waited for separately.
    ASSERT_TRUE(w.waitForRequests(kReports, 2));
    w.host->advance(4000);  // no stray answer wait fails anything later

    EXPECT_EQ(w.count("reward-failed"), 1);
    ASSERT_EQ(w.alerts().open().size(), 1u);
    EXPECT_EQ(w.alerts().top()->title, "視聴失敗");
    EXPECT_EQ(w.alerts().top()->message, "見ることができる動画がありません。しばらく経ったあとで試してください。");
    // AppLovin's failed load is a network error of its own; the chain's end is the other report
    // (the two may reach the server in either order).
    auto reports = w.requestsTo(kReports);
    // The size is checked before the map is built: two reports of one provider would share a key
    // and hide each other.
    ASSERT_EQ(reports.size(), 2u);
    std::map<std::string, nlohmann::json> byProvider;
    for (const auto& r : reports) byProvider[r["fields"]["provider"]] = r["fields"];
    ASSERT_EQ(byProvider.count("all"), 1u);
    ASSERT_EQ(byProvider.count("applovin"), 1u);
    EXPECT_EQ(nlohmann::json::parse(byProvider["applovin"]["eventJson"].get<std::string>())["response"], "adFailedToLoad");
    EXPECT_EQ(byProvider["all"]["appName"], "pell_ridge");
    EXPECT_EQ(nlohmann::json::parse(byProvider["all"]["eventJson"].get<std::string>()),
              (nlohmann::json{{"type", "not loading"}, {"message", "Ads were not loading"}}));
    EXPECT_EQ(w.ads().rewardCounter(), 1);
    EXPECT_EQ(w.sdks().applovin.callCount("show"), 0) << "nothing loaded, nothing shown";
}

TEST_F(Reward, TheAppsOwnAlertTableIsUsed) {
    // The server's answer adds AdMob and Adfully to the chain: none of them has a video.
    for (auto* n : w.sdks().adNetworks()) n->setBehaviour({eng::AdOutcome::NoFill});
    // AdMob is set by itself because the loop over adNetworks() does not cover it.
    w.sdks().admob.behaviour() = {eng::AdOutcome::NoFill};
    // The table is keyed by language first, then by title, message and label. It has to outlast
    // the applyConfiguration call below, which brings no alerts of its own.
    w.ads().init({{"alerts", {{"jp", {{"title", "視聴失敗"}, {"message", "動画の在庫が切れています。しばらく時間を置いてやり直して下さい。"}, {"label", "OK"}}}}}});
    // The server's answer must be in before kChain is applied, or it could arrive later and change
    // the chain under test.
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.ads().isInitialized(); }, 5000));
    w.ads().applyConfiguration(kChain);
    w.host->advance(50);
    ASSERT_TRUE(requestAndWaitFor("reward-failed"));
    ASSERT_NE(w.alerts().top(), nullptr);
    EXPECT_EQ(w.alerts().top()->message, "動画の在庫が切れています。しばらく時間を置いてやり直して下さい。");
}

TEST_F(Reward, AFailingNetworkIsReportedAndTheFallbackRewards) {
    configure({eng::AdOutcome::Reward});
    // The video has loaded under the Reward behaviour; only the outcome is changed, on a copy that
    // keeps the other values. The failure therefore comes at the show, and the report says
    // adFailedToDisplay, not adFailedToLoad.
    auto failing = w.sdks().applovin.behaviour();
    failing.outcome = eng::AdOutcome::Fail;
    w.sdks().applovin.setBehaviour(failing);
    ASSERT_TRUE(requestAndWaitFor("reward"));
    EXPECT_EQ(w.last("reward")["adnetwork"], "unityads");
    EXPECT_EQ(w.count("reward-failed"), 0);
    ASSERT_TRUE(w.waitForRequests(kReports, 1));
    auto reports = w.requestsTo(kReports);
    // One report only: as the fallback rewards, the chain has no failed end and sends none for
    // provider "all".
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["fields"]["provider"], "applovin");
    EXPECT_EQ(reportJson(0)["response"], "adFailedToDisplay");
    EXPECT_TRUE(w.alerts().open().empty());
}

// A reward from the fallback network ends the chain: the player's next hint video starts a new
// one at the first network and is rewarded, with no alert and no failure.
TEST_F(Reward, AfterAFallbackRewardTheNextVideoIsRewardedToo) {
    configure({eng::AdOutcome::Reward});
    // Kept so that AppLovin can be given back its working behaviour for the second request.
    auto rewarding = w.sdks().applovin.behaviour();
    auto failing = rewarding;
    failing.outcome = eng::AdOutcome::Fail;
    w.sdks().applovin.setBehaviour(failing);
    ASSERT_TRUE(requestAndWaitFor("reward"));
    ASSERT_EQ(w.last("reward")["adnetwork"], "unityads");
    w.host->advance(4000);  // the first request's answer wait is long over

    // AppLovin has a video again (nothing reloads it after a failed show).
    w.sdks().applovin.setBehaviour(rewarding);
    w.sdks().applovin.load(eng::AppLovinSdk::kRewarded);
    w.host->advance(50);
    w.ads().show("rewardedVideo");
    // A failure ends the wait too, so a broken second request shows up in the checks below without
    // running out the 10 s.
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.count("reward") == 2 || w.count("reward-failed") > 0; }, 10000));
    EXPECT_EQ(w.count("reward"), 2);
    EXPECT_EQ(w.last("reward")["adnetwork"], "applovin");
    // Both requests began at AppLovin: the first show failed, the second was rewarded.
    EXPECT_EQ(w.sdks().applovin.callCount("show"), 2);
    w.host->advance(4000);
    EXPECT_EQ(w.count("reward-failed"), 0);
    EXPECT_TRUE(w.alerts().open().empty());
    // Still 1 after two requests, so the counter does not add them up.
    EXPECT_EQ(w.ads().rewardCounter(), 1);
}

TEST_F(Reward, AVideoThatNeverEndsIsReportedAfterAMinute) {
    // A play time of 120000 ms is twice the one-minute limit, so the report must come while the
    // video still plays.
    configure({eng::AdOutcome::Reward, true, 0, 0, 120000});
    w.ads().show("rewardedVideo");
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.sdks().applovin.callCount("show") == 1; }, 5000));
    w.host->advance(5000);
    EXPECT_EQ(w.count("reward-failed"), 0) << "a video that plays is not failed by the answer wait";
    EXPECT_EQ(w.sdks().unityads.callCount("show"), 0);
    // With the 5000 ms above this makes 61 s since the show, just past the minute.
    w.host->advance(56000);
    ASSERT_TRUE(w.waitForRequests(kReports, 1));
    EXPECT_EQ(w.requestsTo(kReports)[0]["fields"]["provider"], "applovin");
    EXPECT_EQ(reportJson(0), (nlohmann::json{{"type", "not finished"}, {"message", "The video did not end"}, {"provider", "applovin"}}));
}

TEST_F(Reward, AFailureInsideTheCancelWindowIsSwallowed) {
    configure({eng::AdOutcome::Reward, false});  // a network that never answers
    w.ads().show("rewardedVideo");
    // The cancel has to come after the network's show: a request made inside an open window is
    // refused with the wait alert and never reaches the network.
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.sdks().applovin.callCount("show") == 1; }, 5000));
    w.ads().cancel("rewardedVideo");
    // 3500 ms pass the 3000 ms answer wait but stay well inside the 10 s window, so the failure
    // falls where it is swallowed.
    w.host->advance(3500);
    EXPECT_EQ(w.count("reward-failed"), 0);
    EXPECT_TRUE(w.alerts().open().empty());
    EXPECT_EQ(w.ads().rewardCounter(), 1);
    EXPECT_FALSE(w.ads().isCanceled()) << "the swallowed failure closes the window";
}

// The result overlay cancels right after the show: a 5 s video rewards inside the 10 s window,
// a 12 s one after it; both rewards are passed on, and the one inside closes the window.
TEST_F(Reward, ARewardIsPassedOnInsideAndOutsideTheCancelWindow) {
    struct Case {
        double playMs;
        bool inside;
    } cases[] = {{5000, true}, {12000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playMs);
        AdsWorld fresh;
        // Gives each case a new server, host and event list inside the fixture's w, so that
        // configure() works on them; the old ones go with fresh at the end of the round.
        std::swap(w.server, fresh.server), std::swap(w.host, fresh.host), std::swap(w.events, fresh.events);
        bool openAtReward = false;
        // The new host's first listener was made by fresh and still writes to fresh.events.
        // Without this one w.events would stay empty and the loop below would run to its limit.
        w.ads().addEventListener([this, &openAtReward](const eng::Event& e) {
            w.events.push_back(e);
            if (e.name == "reward") openAtReward = w.ads().isCanceled();
        });
        configure({eng::AdOutcome::Reward, true, 0, 0, c.playMs});
        w.ads().show("rewardedVideo");
        ASSERT_TRUE(w.host->advanceUntil([&] { return w.sdks().applovin.callCount("show") == 1; }, 5000));
        w.ads().cancel("rewardedVideo");
        double waited = 0;
        bool openBefore = false;
        while (w.count("reward") == 0 && waited < 15000) {
            // Read before each 50 ms step, so the last value kept is from just before the step
            // that brought the reward. At 5000 ms of play the window is still open; at 12000 ms
            // its 10 s have run out.
            openBefore = w.ads().isCanceled();
            w.host->advance(50);
            waited += 50;
        }
        ASSERT_EQ(w.count("reward"), 1);
        EXPECT_EQ(openBefore, c.inside) << "the window was open right before the reward";
        EXPECT_FALSE(openAtReward) << "the reward closes the window before it is passed on";
        EXPECT_FALSE(w.ads().isCanceled());
        EXPECT_TRUE(w.alerts().open().empty());
        EXPECT_EQ(w.count("reward-failed"), 0);
    }
}

TEST_F(Reward, ARequestInsideTheCancelWindowGetsTheWaitAlert) {
    configure({eng::AdOutcome::Reward});
    // Opens the window with no video playing: cancel needs no request before it.
    w.ads().cancel("rewardedVideo");
    w.ads().show("rewardedVideo");
    ASSERT_TRUE(w.host->advanceUntil([&] { return !w.alerts().open().empty(); }, 5000));
    EXPECT_EQ(w.alerts().top()->title, "広告");
    EXPECT_EQ(w.alerts().top()->message, "少し時間をおいてお試しください。");
    // Passes the answer wait, to show that the refused request leaves nothing behind that could
    // fail later.
    w.host->advance(4000);
    EXPECT_EQ(w.sdks().applovin.callCount("show"), 0);
    EXPECT_EQ(w.count("reward") + w.count("reward-failed"), 0);
}

TEST_F(Reward, AFailedRequestAfterTheWindowClosedEndsNormally) {
    configure({eng::AdOutcome::NoFill});
    w.ads().cancel("rewardedVideo");
    // Just past the 10 s window, so the failure that follows is no longer swallowed.
    w.host->advance(10100);
    ASSERT_TRUE(requestAndWaitFor("reward-failed"));
    EXPECT_EQ(w.alerts().open().size(), 1u);
}

TEST_F(Reward, AStatusProbeThatFailsEndsWithTheConnectionAlert) {
    configure({eng::AdOutcome::Reward});
    // The server still answers, but with an error status; that alone must stop the request before
    // any network is shown.
    w.server->setMeta("zarto/status.html", {{"status", 503}});
    w.ads().show("rewardedVideo");
    ASSERT_TRUE(w.host->advanceUntil([&] { return !w.alerts().open().empty(); }, 5000));
    EXPECT_EQ(w.alerts().top()->title, "視聴失敗");
    EXPECT_EQ(w.alerts().top()->message, "通信環境がよくありません。電波を確認のうえ、再度お試しください。");
    w.host->advance(4000);
    EXPECT_EQ(w.sdks().applovin.callCount("show"), 0);
    EXPECT_EQ(w.count("reward") + w.count("reward-failed"), 0);
    // Still one alert once the answer wait has passed: the failed probe is not followed by a
    // second failure.
    EXPECT_EQ(w.alerts().open().size(), 1u);
}

TEST(RewardWithoutServer, TheProbeFailsWithTheConnectionAlert) {
    // With no server the configuration is applied directly, and requestsTo() must not be called,
    // since it dereferences the server.
    AdsWorld w(false);
    w.ads().applyConfiguration(kChain);
    w.ads().show("rewardedVideo");
    ASSERT_TRUE(w.host->advanceUntil([&] { return !w.alerts().open().empty(); }, 12000));
    EXPECT_EQ(w.alerts().top()->message, "通信環境がよくありません。電波を確認のうえ、再度お試しください。");
    EXPECT_EQ(w.count("reward-failed"), 0);
}

TEST(SelectVideo, DrawsOverTheTableOfRates) {
    struct Case {
        const char* list;
        std::vector<std::pair<int, std::string>> draws;
    };
    // Rates add up in list order, and a draw goes to the first entry whose sum reaches it: with 30
    // and 70, draw 30 gives A and 31 gives B. With 30 and 30 the sum ends at 60, so 61 gives
    // nothing. An entry without a rate takes what the others leave, even when it stands first:
    // beside a rate of 50 it gets 51 to 100. A rate of 0 is not drawn.
    const std::vector<Case> cases{
        {R"([{"service":"A","rate":30},{"service":"B","rate":70}])", {{1, "A"}, {30, "A"}, {31, "B"}, {100, "B"}}},
        {R"([{"service":"A","rate":30},{"service":"B","rate":30}])", {{60, "B"}, {61, ""}, {100, ""}}},
        {R"([{"service":"A"},{"service":"B","rate":50}])", {{50, "B"}, {51, "A"}, {100, "A"}}},
        {R"([{"service":"A","rate":50},{"service":"B"}])", {{1, "A"}, {50, "A"}, {51, "B"}}},
        {R"([{"service":"A","rate":0},{"service":"B","rate":100}])", {{1, "B"}, {100, "B"}}},
        {R"([])", {{1, ""}}},
    };
    for (const auto& c : cases) {
        // Each case gets its own world, so no entry of an earlier list can take part in the draw.
        AdsWorld w(false);
        auto list = nlohmann::ordered_json::parse(c.list);
        for (auto& e : list) e["type"] = "rewardedVideo";
        w.ads().applyConfiguration(nlohmann::ordered_json{{"ads", list}}.dump());
        // The draw is passed in, so the result does not depend on the random generator.
        for (const auto& [draw, expected] : c.draws) EXPECT_EQ(w.ads().selectVideo(draw), expected) << c.list << " draw " << draw;
    }
}

TEST(SelectVideo, NothingChosenFailsTheSlotAfterTheAnswerWait) {
    AdsWorld w;
    // The only entry has rate 0, so no draw can choose it, and no network is there to answer; the
    // answer wait is what ends the request.
    w.ads().applyConfiguration(R"({"ads":[{"type":"rewardedVideo","service":"applovin","rate":0}]})");
    w.ads().show("rewardedVideo");
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.count("reward-failed") == 1; }, 8000));
    EXPECT_EQ(w.last("reward-failed")["type"], "rewardedVideo");
    EXPECT_EQ(w.sdks().applovin.callCount("show"), 0);
}

} // namespace
