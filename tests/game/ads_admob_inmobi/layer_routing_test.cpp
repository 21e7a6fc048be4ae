// AdMob and InMobi reached through the ad layer, configured by the local server: slots routed
// to them, hidden and shown again by hide and display, a reward through the layer's chain, and
// their popup interstitials framed by the start-up and closed once.
#include "engine/display/transform.h"
#include "game/app.h"
#include "game/plugin/ads/admob.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/ads/inmobi.h"
#include "game/plugin/ads/popup_interstitial.h"
#include "game/plugin/ads/webview_ads.h"
#include "game/shell/shell.h"
#include "support/server_process.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>

namespace {

// Starts the app against a local server whose answer at this path lists the ad slots, then drives
// the ad layer and watches what reaches the AdMob and InMobi SDKs. Configured prepares the answer,
// host and platform, runs the start-up and waits for the layer, so a test asserts configured
// before anything else. Calls go into Ads, which passes them to the service of the slot; results
// come back as events, the hide counter and the set of showing adverts. The popup tests close by
// tapping the drawn close image, so the start-up's frame is tested along with the adapters.
constexpr const char* kInitPath = "zarto/pell_ridge/ads/init.php";

// The server serves the given configuration; the app starts up against it.
struct Configured {
    // The order matters: the answer and the platform have to be in place before startUp() uses
    // them, and the listener is added earlier too, so events raised during the start-up are
    // recorded.
    explicit Configured(const std::string& answer, const std::string& platform = "linux") {
        server.setFixture(kInitPath, answer);
        test::TestHostOptions o;
        o.serverAddress = server.url();
        o.resources = test::buildResources();
        host = std::make_unique<test::TestHost>(o);
        host->platform().info().platform = platform;
        ads().addEventListener([this](const eng::Event& e) { events.push_back(e); });
        host->app().startUp();
        // advanceUntil tells whether the layer was ready within the limit. ASSERT can't be used in
        // a constructor, so the result is kept for the test to assert.
        configured = host->advanceUntil([this] { return ads().isInitialized(); }, 10000);
    }
    game::Ads& ads() { return host->app().ads(); }
    eng::SdkSet& sdks() { return host->app().sdks; }
    // An empty phase counts the name whatever its phase is; the phase is then not looked at.
    int count(const std::string& name, const std::string& phase = "") const {
        int n = 0;
        for (const auto& e : events) n += e.name == name && (phase.empty() || e["phase"] == phase);
        return n;
    }
    // Taps the close button the start-up's frame drew into the popup.
    bool tapFrameClose(const eng::Ref<eng::Group>& popup) {
        // Walks from the last child to the first. The test reads i before lowering it, so three
        // children give 2, 1, 0, and an empty group ends at once without the unsigned index
        // wrapping inside the body.
        for (std::size_t i = popup->numChildren(); i-- > 0;) {
            // The cast gives null for a child that is not an image, and such children are skipped.
            auto* img = dynamic_cast<eng::Image*>(popup->child(i));
            if (!img || img->path().find("ui/ads/interstitial/close.png") == std::string::npos) continue;
            // The image lies inside the popup's group, so its own origin is turned into content
            // coordinates for the tap.
            auto at = eng::localToContent(*img, {0, 0});
            host->tap(at.x, at.y);
            host->advance(50);
            return true;
        }
        return false;
    }

    // Declared before host and so destroyed after it: the server is still there while the app
    // shuts down.
    test::ServerProcess server;
    std::unique_ptr<test::TestHost> host;
    std::vector<eng::Event> events;
    bool configured = false;
};

} // namespace

TEST(AdmobThroughTheLayer, AFooterLoadsShowsHidesAndComesBackAndARewardArrives) {
    Configured c(R"({"ads":[
        {"type":"footer","service":"admob","appID":"admob-app","adUnitId":"u-footer","adType":"banner","position":1036},
        {"type":"rewardedVideo","service":"admob","appID":"admob-app","adUnitId":"u-video","adType":"rewardedVideo"}]})");
    ASSERT_TRUE(c.configured);
    auto& admob = c.sdks().admob;
    EXPECT_EQ(c.ads().service("footer"), "admob");
    // The server's answer spells it appID; the SDK gets the value as appId.
    EXPECT_EQ(admob.options()["appId"], "admob-app");
    c.host->advance(500);  // started, and each slot loaded in advance

    game::AdOption footer;
    // The service named in these values does not redirect the slot: the footer still goes to
    // AdMob, as the server configured it.
    footer.values = {{"x", 0}, {"y", 1036}, {"width", 640}, {"height", 100}, {"service", "nend"}};
    c.ads().show("footer", footer);
    c.host->advance(100);
    EXPECT_EQ(admob.shown().count("banner"), 1u);
    EXPECT_EQ(c.ads().showingAds().count("footer"), 1u);

    // Hides are counted. Two of them bring the counter to 2, the first display lowers it to 1 and
    // the banner stays away, and the second lowers it to 0 and shows it.
    c.ads().hide();
    c.ads().hide();
    EXPECT_EQ(admob.shown().count("banner"), 0u);
    c.ads().display();
    EXPECT_EQ(admob.shown().count("banner"), 0u) << "one hide is still held";
    c.ads().display();
    EXPECT_EQ(admob.shown().count("banner"), 1u);
    EXPECT_EQ(c.ads().hideCounter(), 0);

    c.ads().remove("footer");
    EXPECT_EQ(admob.shown().count("banner"), 0u);
    EXPECT_EQ(c.ads().showingAds().count("footer"), 0u);

    // The reward video: the layer's probe, then AdMob's video to its end.
    ASSERT_TRUE(admob.isLoaded("rewardedVideo"));
    admob.behaviour().playMs = 1500;  // AdMob says nothing until the end: within the layer's answer wait
    c.ads().show("rewardedVideo");
    ASSERT_TRUE(c.host->advanceUntil([&] { return c.count("reward") > 0; }, 20000));
    EXPECT_EQ(c.count("reward"), 1);
    EXPECT_EQ(c.count("reward-failed"), 0);
    EXPECT_EQ(c.ads().rewardCounter(), 1);
}

TEST(AdmobThroughTheLayer, TheRectangleInterstitialOpensItsFramedPopupAndClosesOnce) {
    Configured c(R"({"ads":[
        {"type":"footer","service":"nend","url":"http://127.0.0.1:9/footer.html"},
        {"type":"interstitial","service":"admob","appID":"admob-app","adUnitId":"u-rect","adType":"rectangle","position":300}]})");
    ASSERT_TRUE(c.configured);
    game::AdOption footer;
    footer.values = {{"x", 0}, {"y", 1036}, {"width", 640}, {"height", 100}};
    // A footer of another service goes up first, so there is an advert that has to make way for
    // the popup.
    c.ads().show("footer", footer);
    c.host->advance(300);
    ASSERT_TRUE(c.ads().webviewAds().isVisible("footer"));

    int closes = 0;
    game::AdOption o;
    o.values = {{"popupImage", "images/ui/ads/interstitial/bg.jpg"}};
    // Counts the caller's own callback, which has to run once for one tap on the close image.
    o.onClose = [&] { ++closes; };
    c.ads().show("interstitial", o);
    ASSERT_EQ(c.count("interstitial", "showed"), 1);
    // static_cast checks nothing at run time, so the name looked up and the type named here must
    // belong together.
    auto* admob = static_cast<game::AdmobAdapter*>(c.ads().adapter("admob"));
    ASSERT_TRUE(admob->popupUp());
    EXPECT_EQ(c.sdks().admobBanner.visible().count("u-rect"), 1u);
    EXPECT_EQ(c.ads().hideCounter(), 1) << "the other adverts make way";

    // The frame drawn by the start-up: background, dog, close.
    const eng::Event* showed = nullptr;
    for (const auto& e : c.events)
        if (e.name == "interstitial") showed = &e;
    const auto* target = std::any_cast<game::PopupInterstitialShowed>(&showed->target);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(c.tapFrameClose(target->group));
    c.host->advance(300);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(c.count("interstitial", "closed"), 1);
    EXPECT_FALSE(admob->popupUp());
    EXPECT_TRUE(c.sdks().admobBanner.visible().empty());
    EXPECT_EQ(c.ads().hideCounter(), 0);
    EXPECT_EQ(c.ads().showingAds().count("interstitial"), 0u);
}

TEST(InmobiThroughTheLayer, TheNativeInterstitialClosesWithClosed) {
    Configured c(R"({"ads":[
        {"type":"interstitial","service":"inmobi","appID":"inmobi-acc","placementID":"p-pop","adUnitType":"native",
         "top":300,"left":40,"width":560}]})",
                 "android");
    ASSERT_TRUE(c.configured);
    auto& inmobi = c.sdks().inmobi;
    // For InMobi the appID of the server's answer is the account the SDK is started with.
    EXPECT_EQ(inmobi.callCount("init inmobi-acc"), 1);
    EXPECT_EQ(inmobi.callCount("setNative p-pop"), 1) << "the slot is prepared at the start";

    c.ads().show("interstitial");
    ASSERT_EQ(c.count("interstitial", "showed"), 1);
    // The record's top, left and width arrive as 300,40 and 560.
    EXPECT_EQ(inmobi.callCount("showNative p-pop 300,40 560"), 1);
    EXPECT_EQ(c.ads().hideCounter(), 1);
    // The last event is just a starting value, since other events may follow the showed one. The
    // loop then picks the interstitial's event by name.
    const auto* target = std::any_cast<game::PopupInterstitialShowed>(&c.events.back().target);
    for (const auto& e : c.events)
        if (e.name == "interstitial") target = std::any_cast<game::PopupInterstitialShowed>(&e.target);
    ASSERT_NE(target, nullptr);
    // Copied out of the event because the tap raises closed and c.events may move its elements,
    // while the group is read again afterwards.
    auto group = target->group;
    ASSERT_TRUE(c.tapFrameClose(group));
    EXPECT_EQ(c.count("interstitial", "closed"), 1);
    EXPECT_EQ(inmobi.callCount("hideNative p-pop"), 1);
    EXPECT_EQ(c.ads().hideCounter(), 0);
    EXPECT_FALSE(group) << "the popup's group went with it";
    // The popup is already down, so removing its slot must not raise closed a second time.
    c.ads().remove("interstitial");
    EXPECT_EQ(c.count("interstitial", "closed"), 1) << "closed once";
}

TEST(InmobiThroughTheLayer, OtherPlatformsShowAPlacementOnceItLoads) {
    // No platform is passed, so the default of "linux" applies and the slot goes through the SDK's
    // placements.
    Configured c(R"({"ads":[
        {"type":"footer","service":"inmobi","appID":"inmobi-acc","placementID":"p-foot","adUnitType":"banner",
         "width":640,"refreshInterval":30}]})");
    ASSERT_TRUE(c.configured);
    auto& inmobi = c.sdks().inmobi;
    // Time for the SDK to start and the placement to load before the show.
    c.host->advance(1000);
    c.ads().show("footer");
    c.host->advance(500);
    EXPECT_EQ(inmobi.visible().count("p-foot"), 1u);
    c.ads().hide();
    EXPECT_EQ(inmobi.visible().count("p-foot"), 0u);
    c.ads().display();
    // Coming back is given time to happen, whereas the hide above is checked at once.
    c.host->advance(500);
    EXPECT_EQ(inmobi.visible().count("p-foot"), 1u);
    c.ads().prepare("footer");  // InMobi prepares its slots itself: the layer sends nothing
    c.ads().remove("footer");
    EXPECT_EQ(inmobi.visible().count("p-foot"), 0u);
}
