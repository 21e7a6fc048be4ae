/*
 * Drives the cross-promotion screen and the developer popup by taps and reads back what they did
 * to the display, to the native web views and to the ad layer. The world's hooks log ad and scene
 * requests in one list, so a test can tell that ads were hidden or given back by counting entries.
 * The counts run on through a whole test, so a second opening continues them. Openings and scene
 * changes are followed by an advance before results are read, since nothing here moves time on by
 * itself.
 */
#include "menus_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/progress.h"
#include "game/scenes/cross_promotion.h"
#include "game/scenes/stage_list.h"
#include "game/views/developer_popup.h"

#include <httplib.h>

#include <gtest/gtest.h>

namespace {

using game::CrossPromotionScene;
using menus_test::World;
using menus_test::WorldOptions;

// Starts the local server with the world, so the address the screen builds from the settings leads
// to something that answers.
class CrossPromotionTest : public ::testing::Test {
protected:
    World w{WorldOptions{.server = true}};
    void SetUp() override {
        // The factory keeps its own shared reference to the road and so does not capture the
        // fixture.
        auto road = w.road;
        w.composer().registerScene(CrossPromotionScene::kName,
                                   [road] { return std::make_unique<CrossPromotionScene>(road); });
        // Puts the plain scene and its tap counter on screen first, so that a tap leaking through
        // the overlay shows up in beneathTaps.
        w.enterBeneath();
    }
    // Looked up afresh on each call, because the tests close and reopen the screen. The cast gives
    // null if the scene under that name is of another type.
    CrossPromotionScene* screen() {
        return dynamic_cast<CrossPromotionScene*>(w.composer().getScene(CrossPromotionScene::kName));
    }
    // Needs the screen to be up, as it goes through screen() to learn the web view's id.
    const eng::WebView* page() { return w.native().web().get(screen()->webView()); }
    void open(std::function<void()> onClose = {}) {
        CrossPromotionScene::open(w.composer(), w.road, std::move(onClose));
        w.advance(20);
    }
};

TEST(CrossPromotionAddress, HostOfTheBaseWithTheProjectAndTheEncodedPlatform) {
    struct Case {
        const char* urlBase;
        const char* platform;
        const char* address;
    };
    // The second case shows how much of the base survives: scheme and host stay, while its /base/
    // folder is absent from the expected address. It also shows the space in the platform name
    // becoming a plus sign.
    const Case cases[] = {
        {"http://127.0.0.1:8080/zarto/pell_ridge/", "Android",
         "http://127.0.0.1:8080/zarto/jisha_kaiyu/get.php?id=pell_ridge&platform=Android"},
        {"https://example.org/base/zarto/pell_ridge/", "iPhone OS",
         "https://example.org/zarto/jisha_kaiyu/get.php?id=pell_ridge&platform=iPhone+OS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        World w{WorldOptions{.platformName = c.platform}};
        auto& s = w.host->app().settings;
        s.urlBase = c.urlBase;
        // Built directly and never shown, so the address has to come from the settings and the
        // platform alone.
        CrossPromotionScene screen(w.road);
        EXPECT_EQ(screen.appListAddress(), c.address);
    }
}

TEST_F(CrossPromotionTest, TheAppListComesFromTheServerInAWebViewWithAdsHiddenUntilClose) {
    open();
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->page.url, screen()->appListAddress());
    EXPECT_EQ(page()->loads, 1);
    EXPECT_DOUBLE_EQ(page()->x, 320);
    EXPECT_DOUBLE_EQ(page()->y, 598);
    EXPECT_DOUBLE_EQ(page()->width, 480);
    EXPECT_DOUBLE_EQ(page()->height, 700);
    EXPECT_TRUE(page()->noBackground);  // a device, not the simulator
    EXPECT_EQ(w.count("hide"), 1);
    EXPECT_EQ(w.count("display"), 0);

    // What the web view was asked to load is the server's app list.
    httplib::Client client("127.0.0.1", w.server->port());
    auto path = page()->page.url.substr(w.server->url().size() - 1);
    auto answer = client.Get(path);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_NE(answer->body.find("おすすめアプリ"), std::string::npos);
    // Linux is the default platform name in WorldOptions, which the fixture leaves alone.
    EXPECT_NE(path.find("platform=Linux"), std::string::npos);

    EXPECT_TRUE(w.sees("self_ads/self.png"));
    EXPECT_FALSE(w.sees("self_ads/dev_image.png"));
    EXPECT_TRUE(w.sees("ui/filter_large.png"));
    w.host->tap(320, 1136 - 100);  // not through to the list beneath
    EXPECT_EQ(w.beneathTaps, 0);

    ASSERT_TRUE(w.tapImage("self_ads/close.png"));  // opened with no onClose
    EXPECT_EQ(w.count("display"), 1);

    bool closed = false;
    // The second opening carries a callback and must hide the ads again: hide goes from 1 to 2 at
    // once, display only when the screen closes. The flag is captured by reference and so must
    // outlive the overlay.
    open([&] { closed = true; });
    EXPECT_EQ(w.count("hide"), 2);
    EXPECT_EQ(w.count("display"), 1);
    ASSERT_TRUE(w.tapImage("self_ads/close.png"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(w.composer().overlaySceneName(), "");
    EXPECT_TRUE(w.native().web().views().empty());
    EXPECT_EQ(w.count("hide"), 2);
    EXPECT_EQ(w.count("display"), 2);
    EXPECT_FALSE(w.sees("self_ads/bg.png"));
}

TEST_F(CrossPromotionTest, TabsSwitchPicturesAndThePageWithoutLoadingItAgain) {
    open();
    // Taken before any switch, so the later checks follow this one web view, and a load count
    // still at 1 proves the page was kept and merely hidden.
    auto id = screen()->webView();
    const char* developerPictures[] = {"self_ads/developer.png", "self_ads/dev_image.png", "self_ads/twitter.png",
                                       "self_ads/line.png"};
    // The tabs lie 120 to either side of the middle, x 440 for the developer and x 200 for the app
    // list.
    w.host->tap(320 + 120, 180);
    EXPECT_TRUE(screen()->onDeveloperTab());
    for (auto p : developerPictures) EXPECT_TRUE(w.sees(p)) << p;
    EXPECT_FALSE(w.sees("self_ads/self.png"));
    EXPECT_FALSE(w.native().web().get(id)->isVisible);

    ASSERT_TRUE(w.tapImage("self_ads/twitter.png"));
    ASSERT_TRUE(w.tapImage("self_ads/line.png"));
    const auto& base = w.host->app().settings.urlBase;
    EXPECT_EQ(w.native().openedURLs(), (std::vector<std::string>{base + "twitter.php", base + "line.php"}));

    w.host->tap(320 - 120, 180);
    EXPECT_FALSE(screen()->onDeveloperTab());
    for (auto p : developerPictures) EXPECT_FALSE(w.sees(p)) << p;
    EXPECT_TRUE(w.native().web().get(id)->isVisible);
    EXPECT_EQ(w.native().web().get(id)->loads, 1);
    w.host->tap(220, 1000);  // where twitter lies, now hidden
    EXPECT_EQ(w.native().openedURLs().size(), 2u);
}

TEST_F(CrossPromotionTest, FollowedLinksOpenOutsideOnlyForWebAndStoreAddressesAndTheListReloads) {
    open();
    auto id = screen()->webView();
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"http://127.0.0.1/zarto/pell_ridge/store.php?app=1", true},
        {"https://apps.example/app/2", true},
        {"market://details?id=other", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
    };
    // All three schemes are declared openable, so a refusal of file and javascript has to be the
    // screen's own choice and not the platform's.
    w.native().setCanOpenScheme("market", true);
    w.native().setCanOpenScheme("file", true);
    w.native().setCanOpenScheme("javascript", true);
    // Starts at the one load made by opening. Each followed link adds a reload whether or not it
    // went outside, so the five cases end at 6.
    int loads = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto before = w.native().openedURLs().size();
        ASSERT_TRUE(w.native().web().injectLink(id, c.url));
        EXPECT_EQ(w.native().openedURLs().size(), before + (c.opened ? 1 : 0));
        EXPECT_EQ(w.native().web().get(id)->loads, ++loads);
        EXPECT_EQ(w.native().web().get(id)->page.url, screen()->appListAddress());
    }
    w.native().web().inject(id, {"form", "http://127.0.0.1/other"});
    EXPECT_EQ(w.native().web().get(id)->loads, loads);  // other requests are the page's own
}

TEST_F(CrossPromotionTest, ASceneChangeWhileUpTakesTheWebViewAwayAndGivesTheAdsBackOnce) {
    open();
    // Nobody taps close here, so the clean-up has to come from the scene change, and the exact
    // count of 1 rules out a second display.
    w.composer().gotoScene("scenes.stage_list");
    w.advance(20);
    EXPECT_TRUE(w.native().web().views().empty());
    EXPECT_EQ(w.count("hide"), 1);
    EXPECT_EQ(w.count("display"), 1);
}

TEST(CrossPromotionButton, TheStageListOpensTheScreenAsAModalOverlay) {
    World w;
    auto road = w.road;
    w.host->app().progress().tutorial().clear("chara");  // no character introduction over the list
    game::registerStageListScenes(road);
    w.composer().registerScene(CrossPromotionScene::kName, [road] { return std::make_unique<CrossPromotionScene>(road); });
    w.composer().gotoScene(game::StageListScene::kName);
    w.advance(50);
    ASSERT_TRUE(w.tapImage("ui/stage_select/jisya.png"));
    EXPECT_EQ(w.composer().overlaySceneName(), CrossPromotionScene::kName);
    EXPECT_EQ(w.composer().currentSceneName(), game::StageListScene::kName);
    // The hook logs the name and then forwards to the composer, so this entry shows the button
    // went through the road, while the overlay name above shows the screen really came up.
    EXPECT_EQ(w.count("overlay scenes.menu.ads"), 1);
    EXPECT_EQ(w.native().web().views().size(), 1u);
}

// Plays the popup's owner: it supplies the group to draw in and the web view to cover. The world
// is declared first and is therefore destroyed after the popup.
class DeveloperPopupTest : public ::testing::Test {
protected:
    World w;
    eng::WebViewId page = 0;
    std::shared_ptr<game::DeveloperPopup> popup;
    void SetUp() override {
        w.enterBeneath();
        page = w.native().web().create(320, 568, 480, 700);
        popup = game::DeveloperPopup::create(w.host->engine().display().newGroup(), w.road);
        popup->webview = page;
    }
};

TEST_F(DeveloperPopupTest, ShowHidesTheWebViewAndTheAdsOnceAndItsButtonsOpenTheServerPages) {
    EXPECT_EQ(popup->group()->numChildren(), 0u);  // empty until shown
    popup->show();
    // The repeated show is deliberate: the hide count must stay at 1.
    popup->show();
    EXPECT_FALSE(w.native().web().get(page)->isVisible);
    EXPECT_EQ(w.count("hide"), 1);
    ASSERT_TRUE(w.tapImage("ui/developer/twitter.png"));
    ASSERT_TRUE(w.tapImage("ui/developer/line.png"));
    const auto& base = w.host->app().settings.urlBase;
    EXPECT_EQ(w.native().openedURLs(), (std::vector<std::string>{base + "twitter.php", base + "line.php"}));
    w.host->tap(40, 40);  // the veil
    EXPECT_EQ(w.beneathTaps, 0);

    // Taken before closing, so it can be seen turning false once the popup's group is gone; the
    // handle does not keep the group alive.
    auto group = popup->group();
    ASSERT_TRUE(w.tapImage("ui/developer/close.png"));
    EXPECT_TRUE(w.native().web().get(page)->isVisible);
    EXPECT_EQ(w.count("display"), 1);
    EXPECT_FALSE(group);
    // Already closed by the button, so this hide must not give the ads back a second time.
    popup->hide();
    EXPECT_EQ(w.count("display"), 1);
}

TEST_F(DeveloperPopupTest, AHideWithoutAShowGivesNothingBack) {
    popup->hide();
    EXPECT_EQ(w.count("display"), 0);
    EXPECT_TRUE(w.native().web().get(page)->isVisible);
}

} // namespace
