// The ad layer's configuration: the request to the local server, applying its answer (slots,
// services, identifiers, pages, "hidden_wall"), starting each network once, and answers of
// odd shapes.
#include "ads_world.h"
#include "game/plugin/ads/admob.h"
#include "game/plugin/ads/inmobi.h"
#include "support/loopback_server.h"
#include "support/script_error.h"

#include <gtest/gtest.h>

namespace {

using adtest::AdsWorld;
using adtest::place;

TEST(AdsConfiguration, TheServersAnswerRoutesEverySlot) {
    AdsWorld w;
    w.ads().init();
    // The answer comes over a real local connection, so the test waits for the state to change
    // instead of advancing a fixed time.
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.ads().isInitialized(); }, 5000));

    auto asked = w.requestsTo(adtest::kInitPath);
    ASSERT_EQ(asked.size(), 1u);
    // The fields arrive as text, so numbers such as the height are compared as strings.
    const auto& f = asked[0]["fields"];
    EXPECT_EQ(f["platform"], "Linux");
    EXPECT_EQ(f["uid"], "1");
    EXPECT_EQ(f["height"], "1136");
    EXPECT_EQ(f["login_num"], "1");
    EXPECT_EQ(f["game_language"], "ja");
    EXPECT_FALSE(f.contains("dpi")) << "only Android sends its density";

    // "footer" goes to the web-view slots, with its page loaded out of sight.
    EXPECT_EQ(w.ads().service("footer"), "nend");
    const auto* footer = w.view("footer");
    ASSERT_NE(footer, nullptr);
    EXPECT_NE(footer->page.url.find("/zarto/ads/pages/footer.html"), std::string::npos);
    EXPECT_FALSE(footer->page.base.has_value()) << "a server page is not resolved against the app's files";
    // The screen is 640 wide, so a view centred beyond that is loaded but cannot be seen until
    // show moves it in.
    EXPECT_GT(footer->x, 640);

    // "rewardedVideo" goes to a weighted choice among its entries; fallbacks are kept apart.
    ASSERT_EQ(w.ads().videoList().size(), 3u);
    EXPECT_EQ(w.ads().videoList()[1]["service"], "unityads");
    EXPECT_EQ(w.ads().service("rewardedVideo2"), "chartboost");
    EXPECT_EQ(w.ads().service("interstitial"), "quiva");

    // Every configured network started with the identifiers of its entry.
    EXPECT_EQ(w.sdks().applovin.appId(), "sim-applovin-sdk-key");
    EXPECT_EQ(w.sdks().unityads.appId(), "sim-unityads-game-id");
    EXPECT_EQ(w.sdks().vungle.appId(), "sim-vungle-app-id");
    EXPECT_EQ(w.sdks().chartboost.appId(), "sim-chartboost-app-id");
    EXPECT_EQ(w.sdks().chartboost.appSignature(), "sim-chartboost-signature");
    EXPECT_EQ(w.sdks().adfully.appId(), "sim-adfully-app-id");
    // The house interstitial gets its web view with the configuration, before anyone shows it.
    EXPECT_TRUE(w.ads().interstitial().webview().has_value());

    // The announcement comes even though the answer hides nothing: listeners read "result" and
    // "share" from it.
    ASSERT_EQ(w.count("hidden_wall"), 1);
    const auto& hw = w.last("hidden_wall");
    EXPECT_EQ(hw["result"], false);
    EXPECT_EQ(hw["share"]["end_card"]["random"], true);

    w.ads().show("footer", place(0, 1036, 640, 100));
    footer = w.view("footer");
    // The place is given by its top left corner, the view by its centre: 0 + 640 / 2 = 320 and
    // 1036 + 100 / 2 = 1086.
    EXPECT_DOUBLE_EQ(footer->x, 320);
    EXPECT_DOUBLE_EQ(footer->y, 1086);
    // show places the view at once but fully transparent, and the fade is over within 250 ms.
    EXPECT_DOUBLE_EQ(footer->alpha, 0);
    w.host->advance(250);
    EXPECT_DOUBLE_EQ(w.view("footer")->alpha, 1);
    EXPECT_EQ(w.ads().showingAds().count("footer"), 1u);
}

TEST(AdsConfiguration, ALaterAnswerStartsNoNetworkAgain) {
    AdsWorld w(false);
    const std::string answer = R"({"ads":[{"type":"rewardedVideo","service":"applovin","appID":"k1"},
                                        {"type":"footer","service":"nend","url":"http://127.0.0.1:9/f.html"}]})";
    // The answer is handed over directly instead of being requested with init, so the same text
    // can be applied twice without a server.
    w.ads().applyConfiguration(answer);
    w.ads().applyConfiguration(answer);
    EXPECT_EQ(w.sdks().applovin.callCount("init"), 1);
    EXPECT_EQ(w.web().views().size(), 1u) << "the footer's view is made once";
    EXPECT_EQ(w.count("hidden_wall"), 2) << "each answer is still announced";
}

// A later answer reaches the services already started: new pages, identifiers and AdMob and
// InMobi records, without starting a network again for the same identifiers.
TEST(AdsConfiguration, ALaterAnswerUpdatesTheServicesItNames) {
    AdsWorld w(false);
    w.ads().applyConfiguration(R"({"ads":[
        {"type":"rewardedVideo","service":"applovin","appID":"k1"},
        {"type":"footer","service":"nend","url":"http://127.0.0.1:9/f1.html"},
        {"type":"game_end","service":"admob","appID":"a","adUnitId":"u-end","adType":"banner"},
        {"type":"native_ads","service":"inmobi","appID":"i","placementID":"p1"}]})");
    // Kept to compare with the view after the second answer: equal references mean that the page
    // was not loaded anew.
    auto footer = w.ads().webviewAds().view("footer");
    ASSERT_TRUE(footer);
    // Showing the footer first gives it a place on the screen. An answer that rebuilt the view
    // would lose that place, which the check of x below would notice.
    w.ads().show("footer", place(0, 1036, 640, 100));

    w.ads().applyConfiguration(R"({"ads":[
        {"type":"rewardedVideo","service":"applovin","appID":"k2"},
        {"type":"footer","service":"nend","url":"http://127.0.0.1:9/f1.html"},
        {"type":"menu","service":"nend","url":"http://127.0.0.1:9/m.html"},
        {"type":"game_end","service":"admob","appID":"a","adUnitId":"u-end","adType":"banner"},
        {"type":"header","service":"admob","appID":"a","adUnitId":"u-head","adType":"banner"},
        {"type":"native_ads","service":"inmobi","appID":"i","placementID":"p1"},
        {"type":"menu_native","service":"inmobi","appID":"i","placementID":"p2"}]})");
    EXPECT_EQ(w.sdks().applovin.appId(), "k2") << "new identifiers reach the network";
    EXPECT_EQ(w.ads().webviewAds().view("footer"), footer) << "a page that stays keeps its view";
    EXPECT_DOUBLE_EQ(w.view("footer")->x, 320) << "and its place";
    ASSERT_NE(w.view("menu"), nullptr) << "a new page gets its view";
    EXPECT_NE(w.view("menu")->page.url.find("m.html"), std::string::npos);
    ASSERT_NE(w.ads().adapter("admob"), nullptr);
    // adapter returns the common base type. The cast relies on the name "admob" standing for this
    // class, and on the check above that the adapter exists.
    auto& admob = static_cast<game::AdmobAdapter&>(*w.ads().adapter("admob"));
    ASSERT_NE(admob.placement("header"), nullptr);
    EXPECT_EQ(admob.placement("header")->adUnitId, "u-head");
    // The second answer adds the "header" record under the same appID, "a", so the new placement
    // is taken over while the network's start is not repeated.
    EXPECT_EQ(w.sdks().admob.callCount("init"), 1);
    auto& inmobi = static_cast<game::InmobiAdapter&>(*w.ads().adapter("inmobi"));
    ASSERT_NE(inmobi.record("menu_native"), nullptr);
    EXPECT_EQ(inmobi.record("menu_native")->placementID, "p2");
    EXPECT_EQ(w.sdks().inmobi.callCount("init"), 1);

    // A page that changes is loaded in the slot's fresh view.
    w.ads().applyConfiguration(R"({"ads":[{"type":"footer","service":"nend","url":"http://127.0.0.1:9/f2.html"}]})");
    ASSERT_NE(w.view("footer"), nullptr);
    EXPECT_NE(w.view("footer")->page.url.find("f2.html"), std::string::npos);
}

// destroy removes what is shown and forgets the configuration: a later answer starts from the
// start values, without the pages and identifiers of the one before.
TEST(AdsConfiguration, DestroyForgetsTheConfiguration) {
    AdsWorld w(false);
    w.ads().applyConfiguration(R"({"ads":[
        {"type":"footer","service":"nend","url":"http://127.0.0.1:9/f.html"},
        {"type":"menu","service":"admob","appID":"a","adUnitId":"u-menu","adType":"banner"},
        {"type":"rewardedVideo","service":"applovin","rate":100,"appID":"k"}]})");
    // The footer is on the screen when destroy runs, so both halves are tested: removing what is
    // visible and forgetting what was configured.
    w.ads().show("footer", place(0, 1036, 640, 100));
    w.ads().destroy();
    EXPECT_TRUE(w.ads().webviewAds().isRemoved("footer"));
    EXPECT_TRUE(w.ads().showingAds().empty());
    EXPECT_FALSE(w.ads().isInitialized());
    // An empty string is the answer for a slot without a service. Both slots had one from the
    // configuration before.
    EXPECT_EQ(w.ads().service("menu"), "");
    EXPECT_EQ(w.ads().service("rewardedVideo"), "");
    EXPECT_TRUE(w.ads().videoList().empty());

    // The footer is named without a url on purpose. Had the old page survived destroy, this answer
    // would bring its view back.
    w.ads().applyConfiguration(R"({"ads":[{"type":"footer","service":"nend"}]})");
    EXPECT_EQ(w.ads().webviewAds().view("footer"), std::nullopt) << "the old page is forgotten";
    EXPECT_EQ(w.ads().service("menu"), "");
}

// A slot a web view cannot place (a full-screen or reward slot) is logged and ignored, so the
// idle and resume interstitials never stop on the missing place.
TEST(AdsConfiguration, AWebViewServiceForAFullScreenSlotIsIgnored) {
    AdsWorld w(false);
    w.ads().applyConfiguration(R"({"ads":[
        {"type":"interstitial","service":"nend","url":"http://127.0.0.1:9/i.html"},
        {"type":"rewardedVideo2","service":"applipromotion","url":"http://127.0.0.1:9/r.html"}]})");
    EXPECT_EQ(w.ads().webviewAds().view("interstitial"), std::nullopt);
    EXPECT_EQ(w.ads().webviewAds().view("rewardedVideo2"), std::nullopt);
    // This option carries values but no place, as a full-screen ad needs none. A web-view slot
    // would stop on that, so the call must not reach one.
    game::AdOption idle;
    idle.values = {{"popupImage", "images/ui/ads/interstitial/bg.jpg"}};
    EXPECT_NO_THROW(w.ads().show("interstitial", idle));
    EXPECT_NO_THROW(w.ads().show("rewardedVideo2"));
    EXPECT_TRUE(w.web().views().empty());
}

TEST(AdsConfiguration, AnswersOfOddShapes) {
    // One answer with what is expected of it: the footer's service, the "result" of the
    // announcement, and whether "share" is passed on.
    struct Case {
        const char* answer;
        const char* footerService;
        nlohmann::ordered_json hiddenWall;
        bool hasShare;
    };
    // A footer service of "nend" is the start value, which stays when the answer does not replace
    // it. The third case does replace it and also shows that an empty "share" is still passed on.
    // In the last case a number and entries lacking a type or a service are skipped without
    // stopping the rest.
    const std::vector<Case> cases{
        {"not json at all", "nend", false, false},
        {R"({"ads":"oops","hidden_wall":true})", "nend", true, false},
        {R"({"ads":[{"type":"footer","service":"admob"}],"share":{}})", "admob", false, true},
        {R"({"ads":[17,{"type":"footer"},{"service":"applovin"},{"type":"menu","service":"nend"}]})", "nend", false, false},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so no service or announcement is left over from the one
        // before.
        AdsWorld w(false);
        w.ads().applyConfiguration(c.answer);
        EXPECT_TRUE(w.ads().isInitialized()) << c.answer;
        EXPECT_EQ(w.ads().service("footer"), c.footerService) << c.answer;
        // Even an answer that cannot be read finishes the configuration and is announced once, so
        // nobody waits for it forever.
        ASSERT_EQ(w.count("hidden_wall"), 1) << c.answer;
        EXPECT_EQ(w.last("hidden_wall")["result"], c.hiddenWall) << c.answer;
        EXPECT_EQ(w.last("hidden_wall").data.contains("share"), c.hasShare) << c.answer;
        EXPECT_EQ(w.sdks().applovin.callCount("init"), 0) << "an entry without type starts nothing: " << c.answer;
    }
}

TEST(AdsConfiguration, AdcolonyTakesTheSlotAndStartsNothing) {
    AdsWorld w(false);
    w.ads().applyConfiguration(R"({"ads":[{"type":"native_ads","service":"adcolony"}]})");
    EXPECT_EQ(w.ads().service("native_ads"), "adcolony");
    // No network at all may be started, which also rules out the slot falling through to another
    // service.
    for (auto* n : w.sdks().adNetworks()) EXPECT_FALSE(n->started()) << n->name();
    w.ads().show("native_ads");
    EXPECT_EQ(w.ads().showingAds().count("native_ads"), 1u) << "recorded, though nothing serves it";
}

TEST(AdsConfiguration, ShowsBeforeTheConfigurationAreRetriedThenDropped) {
    const std::string answer = R"({"ads":[{"type":"footer","service":"nend","url":"http://127.0.0.1:9/f.html"}]})";
    {
        AdsWorld w(false);
        w.ads().show("footer", place(0, 1036, 640, 100));
        // The show is tried again every 100 ms. At 250 ms the tries at 100 and 200 have found no
        // configuration, and the one at 300 comes after the answer and succeeds.
        w.host->advance(250);
        w.ads().applyConfiguration(answer);
        w.host->advance(150);
        EXPECT_DOUBLE_EQ(w.view("footer")->x, 320) << "a retry after the answer shows it";
        int showed = 0;
        // The comparison adds 1 for each matching event. The total must be 1, since the retries
        // belong to a single request.
        for (const auto& e : w.events) showed += e.name == "webviewAds" && e["phase"] == "showed";
        EXPECT_EQ(showed, 1);
    }
    {
        AdsWorld w(false);
        w.ads().show("footer", place(0, 1036, 640, 100));
        w.host->advance(950);  // the first call and nine retries have gone by
        // The ten calls fell at 0, 100 and so on up to 900 ms. This show at 950 ms comes after
        // them and does not begin a new round of retries.
        w.ads().show("footer", place(0, 1036, 640, 100));
        w.host->advance(50);
        w.ads().applyConfiguration(answer);
        w.host->advance(300);
        EXPECT_GT(w.view("footer")->x, 640) << "used-up retries drop every later show until the answer";
        EXPECT_TRUE(w.ads().showingAds().empty());
        w.ads().show("footer", place(0, 1036, 640, 100));
        EXPECT_DOUBLE_EQ(w.view("footer")->x, 320) << "after the answer a show goes through";
    }
}

TEST(AdsConfiguration, ARewardRequestDroppedBeforeTheConfigurationStillEnds) {
    AdsWorld w;
    // The outside check would fail: nothing of the dropped request may follow its end.
    w.host->app().settings.sdk.outsideCheckUrl = test::LoopbackServer::closedUrl("/check");
    w.ads().show("rewardedVideo");
    // A reward request may not vanish silently as a footer does: its caller waits for an end, so
    // the drop is reported as "reward-failed".
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.count("reward-failed") == 1; }, 30000));
    EXPECT_EQ(w.requestsTo("zarto/status.html").size(), 10u) << "each of the ten calls probes the server";
    EXPECT_TRUE(w.alerts().open().empty());
    // Leaves time for a check still under way to fail. It would open the connection alert or
    // report a second end for the same request.
    w.host->advance(12000);
    EXPECT_EQ(w.count("reward-failed"), 1);
    EXPECT_TRUE(w.alerts().open().empty()) << "no connection alert after the request ended";
}

TEST(AdsConfiguration, ProgrammingErrorsStopWithTheirMessages) {
    AdsWorld w(false);
    // An empty slot name is refused before the configuration matters, as none has been applied
    // here.
    EXPECT_EQ(test::scriptErrorOf([&] { w.ads().show(""); }), "指定されたads_typeがありません");
    EXPECT_EQ(test::scriptErrorOf([&] { w.ads().unreveal(""); }), "ERROR : ads_typeを指定して下さい");
    EXPECT_EQ(test::scriptErrorOf([&] { w.ads().reveal(""); }), "ERROR : ads_typeを指定して下さい");
}

TEST(AdsConfiguration, AServerAskingForAnUnplaceableSlotIsIgnored) {
    AdsWorld w(false);
    w.ads().applyConfiguration(R"({"ads":[{"type":"footer","service":"nend","url":"http://127.0.0.1:9/f.html"},
                                          {"type":"menu","service":"applovin"}]})");
    // showFromServer is given a slot but no place. The footer therefore stays out of sight, "menu"
    // has a service that cannot fill it, and the last slot is not configured. None of them may
    // throw, since the name comes from the server and not from the game's code.
    EXPECT_NO_THROW(w.ads().showFromServer("footer"));
    EXPECT_NO_THROW(w.ads().showFromServer("menu"));
    EXPECT_NO_THROW(w.ads().showFromServer("no_such_slot"));
    EXPECT_GT(w.view("footer")->x, 640);
    EXPECT_EQ(w.sdks().applovin.callCount("show"), 0);
}

} // namespace

namespace {

// The configuration goes through the request client: a refused answer is sent again, and the
// answer's "ads_type" shows that slot through the layer.
TEST(AdsConfiguration, TheRequestClientRetriesAndHandsOnTheSlotTheAnswerNames) {
    AdsWorld w;
    w.server->setFixture(adtest::kInitPath,
                         R"({"ads":[{"type":"interstitial","service":"quiva","url":"http://127.0.0.1:9/house.html"}],
                             "ads_type":"interstitial"})");
    // The body stays the same and only the status changes, so it is the status that keeps the
    // first answer from being applied.
    w.server->setMeta(adtest::kInitPath, {{"status", 500}});
    w.ads().init();
    // The first request has to reach the server before the status is changed. Otherwise it would
    // already be answered with 200 and nothing would be sent again.
    ASSERT_TRUE(w.waitForRequests(adtest::kInitPath, 1));
    w.host->advance(500);
    EXPECT_FALSE(w.ads().isInitialized());
    w.server->setMeta(adtest::kInitPath, {{"status", 200}});
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.ads().isInitialized(); }, 10000));
    EXPECT_EQ(w.requestsTo(adtest::kInitPath).size(), 2u);
    // The slot named by "ads_type" is shown through the layer shortly after the configuration is
    // applied, hence the short wait.
    w.host->advance(50);
    EXPECT_TRUE(w.ads().interstitial().isShown());
    EXPECT_EQ(w.count("interstitial"), 1);
}

} // namespace
