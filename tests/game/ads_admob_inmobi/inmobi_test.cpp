// The InMobi adapter on both paths: Android banners and native ads polled until loaded, the
// native popup interstitial, the substitute of the simulator, and placements elsewhere.
#include "game/plugin/ads/inmobi.h"
#include "game/plugin/ads/popup_interstitial.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <any>

namespace {

// Exercises the InMobi adapter under different platform settings, which the constructor writes
// into the host before it makes the adapter. A test hands over slot records with init, calls show,
// unreveal, reveal or remove, and advances the host so that starts, loads and polls can run. It
// then compares the SDK's call log and visible set with the adapter's events and with the state
// kept in each slot's record. The simulator test is the exception: there the SDK's call log has to
// stay empty.
struct Inmobi {
    test::TestHost host;
    game::AdsContext ctx = game::AdsContext::standard(host.app(), nullptr);
    eng::InmobiSdk sdk{host.engine().timers()};
    std::unique_ptr<game::InmobiAdapter> adapter;
    std::vector<eng::Event> events;

    explicit Inmobi(const std::string& platform, bool simulator = false) {
        host.platform().info().platform = platform;
        host.platform().info().isSimulator = simulator;
        adapter = std::make_unique<game::InmobiAdapter>(ctx, sdk);
        adapter->addEventListener([this](const eng::Event& e) { events.push_back(e); });
    }
    void init(const char* records) {
        adapter->init({{"accountId", "acc-1"}, {"records", eng::Json::parse(records)}});
    }
    // Usable only where each recorded event has a text phase, since get<std::string>() throws on
    // another type.
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name + " " + e["phase"].get<std::string>());
        return out;
    }
};

// The SDK's calls carry these numbers as top,left and then width: "200,20 600".
constexpr const char* kNative = R"({"native_ads": {"placementID": "p-native", "adUnitType": "native",
                                                    "top": 200, "left": 20, "width": 600}})";

} // namespace

TEST(InmobiAndroid, ANativeAdIsPolledUntilLoadedWithTheCallersCallbacks) {
    Inmobi m("android");
    // With a load of 450 ms, a poll at 300 finds nothing, and by 600 one has found the ad and
    // shown it.
    m.sdk.behaviour().loadMs = 450;
    m.init(kNative);
    // init already prepares the slot, before a show asks for it.
    EXPECT_EQ(m.sdk.callCount("setNative p-native 200,20 600"), 1);
    int shown = 0;
    game::AdOption option;
    // Adds 1 only when the event names the right placement, so the 1 below means one call for
    // p-native.
    option.onShown = [&](const eng::Event& e) { shown += e["placementID"] == "p-native"; };
    m.adapter->show("native_ads", option);
    EXPECT_TRUE(m.adapter->record("native_ads")->loadWaiting);
    m.host.advance(300);
    EXPECT_EQ(m.sdk.callCount("showNative"), 0);
    m.host.advance(300);
    EXPECT_EQ(m.sdk.callCount("showNative p-native 200,20 600"), 1);
    EXPECT_FALSE(m.adapter->record("native_ads")->loadWaiting);
    EXPECT_EQ(shown, 1);
    m.host.advance(500);  // the poll has ended
    EXPECT_EQ(m.sdk.callCount("showNative"), 1);
}

TEST(InmobiAndroid, ANativeAdThatNeverLoadsIsPolledUntilRemoved) {
    Inmobi m("android");
    // Without a fill the load does not succeed, so the show has nothing to end its wait.
    m.sdk.behaviour().outcome = eng::AdOutcome::NoFill;
    m.init(kNative);
    m.adapter->show("native_ads", {});
    m.host.advance(1000);
    // A missing fill does not stop the poll; the remove below does.
    EXPECT_TRUE(m.adapter->record("native_ads")->loadWaiting);
    m.adapter->remove("native_ads");
    m.host.advance(1000);
    EXPECT_EQ(m.sdk.callCount("showNative"), 0);
    EXPECT_EQ(m.adapter->record("native_ads")->status, "remove");
}

TEST(InmobiAndroid, TheNativePopupInterstitialShowsAtOnceAndClosesWithClosedBeforeItsGroupGoes) {
    Inmobi m("android");
    m.init(R"({"interstitial": {"placementID": "p-pop", "adUnitType": "native", "top": 300, "left": 40}})");
    m.adapter->show("interstitial", {});  // not loaded yet, shown without waiting
    // The record has no width, and 320 takes its place; the top of 300 and the left of 40 come
    // from the record.
    EXPECT_EQ(m.sdk.callCount("showNative p-pop 300,40 320"), 1);
    ASSERT_EQ(m.phases(), std::vector<std::string>{"interstitial showed"});
    EXPECT_EQ(m.events[0]["image"], "images/ads/popup.jpg");
    // Taken by value, because closing appends to m.events and a reference into the vector could
    // dangle. The copied group handle still follows the group: it is set now and reads as empty
    // once the group is gone.
    auto showed = std::any_cast<game::PopupInterstitialShowed>(m.events[0].target);
    ASSERT_TRUE(showed.group);
    m.host.advance(100);
    m.adapter->show("interstitial", {});  // up already: a plain native show
    EXPECT_EQ(m.phases().size(), 1u);
    // The repeated show reaches the SDK, hence 2, but raises no second showed event.
    EXPECT_EQ(m.sdk.callCount("showNative p-pop"), 2);

    // Looked up from a second listener, because the order can be seen only while closed is being
    // raised: after remove() returns the group is gone.
    bool groupAliveAtClose = false;
    m.adapter->addEventListener([&](const eng::Event& e) {
        if (e.name == "interstitial" && e["phase"] == "closed")
            groupAliveAtClose = std::any_cast<game::PopupInterstitialShowed>(e.target).group->alive();
    });
    showed.remove();
    EXPECT_EQ(m.phases(), (std::vector<std::string>{"interstitial showed", "interstitial closed"}));
    EXPECT_TRUE(groupAliveAtClose);
    EXPECT_FALSE(showed.group);  // removed after the event
    EXPECT_FALSE(m.adapter->popupUp());
    EXPECT_TRUE(m.sdk.visible().empty());
}

TEST(InmobiAndroid, BannersHideAndComeBackAndShowsWhileHiddenDoNothing) {
    Inmobi m("android");
    m.init(R"({"footer": {"placementID": "p-banner"}})");
    // The record names no adUnitType, so the slot counts as a banner and is set up at 320x50.
    EXPECT_EQ(m.adapter->record("footer")->adUnitType, "banner");
    EXPECT_EQ(m.sdk.callCount("setBanner p-banner 320x50"), 1);
    m.adapter->show("footer", {});
    EXPECT_TRUE(m.sdk.bannerVisible());
    m.adapter->unreveal("footer");
    EXPECT_FALSE(m.sdk.bannerVisible());
    // The slot was moved out of sight, so this show must not bring the banner back ahead of the
    // reveal.
    m.adapter->show("footer", {});
    EXPECT_FALSE(m.sdk.bannerVisible());
    m.adapter->reveal("footer");
    EXPECT_TRUE(m.sdk.bannerVisible());
    EXPECT_EQ(m.adapter->record("footer")->status, "show");
    m.adapter->show("header", {});  // not given to this network
    // An empty slot name is an error, whereas the unknown name above is passed over quietly.
    EXPECT_THROW(m.adapter->prepare(""), eng::ScriptError);
}

TEST(InmobiSimulator, TheSubstituteShowsTheSampleAdWhoseClickAlerts) {
    Inmobi m("linux", true);
    m.init(kNative);
    std::function<void()> click;
    eng::Json ad;
    game::AdOption option;
    std::vector<std::string> heard;
    // The comma makes one statement of both steps; the ad is kept for the checks of its texts
    // further down.
    option.onShown = [&](const eng::Event& e) { heard.push_back("shown"), ad = e["ad"]; };
    option.onHidden = [&](const eng::Event&) { heard.push_back("hidden"); };
    m.adapter->show("native_ads", option);  // always loaded
    m.adapter->unreveal("native_ads");
    // No time was advanced, so the substitute calls back within show and unreveal themselves, in
    // that order.
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(ad["title"], "native ad test ad - this is just a sample -");
    EXPECT_EQ(ad["buttonText"], "Install Now");
    EXPECT_TRUE(m.sdk.calls().empty());  // the plug-in is never reached
}

TEST(InmobiOtherPlatforms, APlacementShownBeforeItLoadsAppearsWhenItDoes) {
    Inmobi m("ios");
    // With a start of 200 ms and loads of 300 ms, the adapter has started at 250 and both loads
    // are done by 650.
    m.sdk.behaviour().startMs = 200;
    m.sdk.behaviour().loadMs = 300;
    m.init(R"({"footer": {"placementID": "p-1"}, "header": {"placementID": "p-2", "refreshInterval": 30}})");
    EXPECT_FALSE(m.adapter->initialized());
    m.adapter->show("footer", {});  // before the start: nothing yet
    m.host.advance(250);
    EXPECT_TRUE(m.adapter->initialized());
    // Values missing from a record are filled in: 640 by 100, automatic refresh and an interval of
    // 60. p-2 below keeps the 30 from its own record.
    EXPECT_EQ(m.sdk.callCount(R"(load banner p-1 {"width":640,"height":100,"autoRefresh":true,"refreshInterval":60})"), 1);
    EXPECT_EQ(m.sdk.callCount(R"(load banner p-2 {"width":640,"height":100,"autoRefresh":true,"refreshInterval":30})"), 1);
    // The show made before the start was remembered, so the footer's load puts it up without
    // another call.
    m.host.advance(400);
    EXPECT_EQ(m.sdk.visible(), std::set<std::string>{"p-1"});  // header was never asked for
    m.adapter->unreveal("footer");
    EXPECT_TRUE(m.sdk.visible().empty());
    m.adapter->reveal("footer");
    EXPECT_EQ(m.sdk.visible(), std::set<std::string>{"p-1"});
}
