// The web-view ad slots: their views made once, shows, removes, unreveal and reveal, and the
// links of their pages (requests back to the ad server, links opened outside).
#include "ads_world.h"
#include "engine/anim/easing.h"
#include "engine/scene/scene.h"
#include "game/plugin/analytics/analytics.h"

#include <gtest/gtest.h>

namespace {

using adtest::AdsWorld;
using adtest::place;

// Drives the web-view slots through the ad layer and through injected page links, then reads back
// what the simulated web views, the analytics log and the test server recorded. SetUp configures a
// footer page on the local server and a packaged menu page, so both views exist before a test body
// runs. Shows, removes, hides and displays go through w.ads(), while unreveal and reveal are
// called on slots() directly. Most checks compare a view's centre, its load count or the logged
// events around one action, with host->advance moving time on in between.
struct Slots : ::testing::Test {
    AdsWorld w;
    game::WebviewAds& slots() { return w.ads().webviewAds(); }
    void SetUp() override {
        std::string origin = w.server->url();
        // The server's url ends in a slash and the path added below starts with one, so the last
        // character is dropped.
        origin.pop_back();
        w.ads().applyConfiguration(R"({"ads":[{"type":"footer","service":"nend","url":")" + origin +
                                   R"(/zarto/ads/pages/footer.html"},{"type":"menu","service":"nend","url":"menu.html"}]})");
        w.host->advance(20);  // the analytics service starts
    }
    // Counts over the whole log, so a test that causes the same event twice has to expect the
    // running total.
    int logged(const std::string& name) {
        int n = 0;
        for (const auto& e : w.sdks().analytics.events()) n += e.name == name;
        return n;
    }
};

TEST_F(Slots, ShowsPlaceTheOneViewAndLogEachTime) {
    auto id = slots().view("footer");
    ASSERT_TRUE(id);
    // x is the view's centre. In place, a 640 wide slot at 0 has its centre at 320; 1600 lies far
    // beyond the right edge at 640.
    EXPECT_DOUBLE_EQ(w.web().get(*id)->x, 1600) << "prepared out of sight";
    EXPECT_EQ(w.web().get(*slots().view("menu"))->page.base, eng::BaseDir::Resource) << "a packaged page";

    w.ads().show("footer", place(0, 1036, 640, 100));
    w.ads().show("footer", place(0, 1036, 640, 100));
    EXPECT_EQ(slots().view("footer"), id);
    EXPECT_EQ(logged("ads-show"), 2);
    // The logged url is the last part of the page's address, without origin or folders.
    EXPECT_EQ(w.sdks().analytics.events().back().params->at("url"), "footer.html");
    EXPECT_EQ(w.web().get(*id)->loads, 1) << "a show does not reload the page";

    w.ads().remove("footer");
    EXPECT_TRUE(slots().isRemoved("footer"));
    // A removed view rests at 1280, not at the 1600 of a prepared one. With a width of 640 its
    // left edge is then 1280 - 320 = 960, still out of sight.
    EXPECT_DOUBLE_EQ(w.web().get(*id)->x, 1280);
    // Counted after the first remove, so the comparison below measures the second remove alone.
    int prepared = 0;
    for (const auto& e : w.events) prepared += e.name == "webviewAds" && e["phase"] == "prepared";
    w.ads().remove("footer");
    int again = 0;
    for (const auto& e : w.events) again += e.name == "webviewAds" && e["phase"] == "prepared";
    EXPECT_EQ(again, prepared + 1) << "a second remove only raises prepared";
    EXPECT_DOUBLE_EQ(w.web().get(*id)->x, 1280);

    w.ads().show("footer", place(0, 1036, 640, 100));
    EXPECT_DOUBLE_EQ(w.web().get(*id)->x, 320) << "a removed slot comes back at its next show";
}

TEST_F(Slots, TwoUnrevealsThenARevealLandExactlyAtThePlace) {
    w.ads().show("menu", place(170, 531, 300, 250));
    slots().unreveal("menu");
    // If the second unreveal shifted the view again and reveal took back one shift, the view would
    // end up to the right of its place.
    slots().unreveal("menu");
    auto* v = w.web().get(*slots().view("menu"));
    EXPECT_GT(v->x, 640);
    slots().reveal("menu", place(170, 531, 300, 250));
    // The centre follows from the place: 170 + 300 / 2 = 320 across and 531 + 250 / 2 = 656 down.
    EXPECT_DOUBLE_EQ(v->x, 320);
    EXPECT_DOUBLE_EQ(v->y, 656);
}

TEST_F(Slots, AShowWithoutItsPlaceStops) {
    try {
        w.ads().show("footer");
        // Reached when the show raises nothing, so a missing error can't pass unnoticed.
        FAIL() << "no error";
    } catch (const eng::ScriptError& e) {
        EXPECT_STREQ(e.what(), "ERROR : 座標、サイズが指定されていません");
    }
}

TEST_F(Slots, ARequestLinkPostsOnceWhileItWaitsAndTheSlotReloadsItsPage) {
    // The delay keeps the first post open, so the second link arrives while the first still waits
    // for its answer.
    w.server->setMeta("zarto/ads/request.php", {{"delay_ms", 300}});
    auto id = *slots().view("footer");
    // The page was loaded when the view was prepared, so the reloads are measured from this count
    // and not from zero.
    int loads = w.web().get(id)->loads;
    std::string link = w.server->url() + "zarto/ads/request.php?url_request=1";
    w.web().injectLink(id, link);
    EXPECT_TRUE(slots().isRequested());
    w.web().injectLink(id, link);
    EXPECT_EQ(w.web().get(id)->loads, loads + 2) << "the page comes back after every link";
    ASSERT_TRUE(w.host->advanceUntil([&] { return !slots().isRequested(); }, 5000));
    auto posted = w.requestsTo("zarto/ads/request.php");
    // Two links gave one request: the second came while isRequested() was still true, so it
    // reloaded the page without posting. This is an ASSERT because the lines below index the first
    // request.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["fields"]["platform"], "Linux");
    EXPECT_EQ(posted[0]["fields"]["height"], "1136");
    EXPECT_EQ(posted[0]["fields"]["language"], "ja");
}

// "localhost" reaches the test server as well, under another host name: a post that got
// through would be in the server's log.
TEST_F(Slots, ARequestLinkToAnotherHostIsNotPosted) {
    auto id = *slots().view("footer");
    std::string other = w.server->url();
    other.replace(other.find("127.0.0.1"), 9, "localhost");
    w.web().injectLink(id, other + "zarto/ads/request.php?url_request=1");
    EXPECT_FALSE(slots().isRequested());
    // There is no event to wait for when nothing should be sent, so a stray post gets 500 ms to
    // reach the log.
    w.host->advance(500);
    EXPECT_TRUE(w.requestsTo("zarto/ads/request.php").empty());
    // The same link on the server's own host is posted, so the log would have shown it.
    w.web().injectLink(id, w.server->url() + "zarto/ads/request.php?url_request=1");
    ASSERT_TRUE(w.waitForRequests("zarto/ads/request.php", 1));
}

// The fades are tweens: a show's carries the current scene's tag, a reveal's eases out-cubic
// under "ads_" and the slot, and cancelling either tag stops the fade where it is.
TEST_F(Slots, FadesAreTweensUnderTheSceneOrTheSlotsTag) {
    auto& composer = w.host->app().composer();
    // A show's fade takes its tag from the current scene, so a scene with a known name has to be
    // current before the show.
    composer.registerScene("scenes.probe", [] { return std::make_unique<eng::Scene>(); });
    composer.gotoScene("scenes.probe");
    w.host->advance(20);
    auto& tweens = w.host->engine().tweens();

    w.ads().show("footer", place(0, 1036, 640, 100));
    w.host->advance(50);
    const double shown = w.view("footer")->alpha;
    // The alpha must lie strictly between the ends here, or the cancel below would have no running
    // fade to stop.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 1);
    // cancelTag returns how many tweens it stopped. The 1 shows that the fade ran under this tag
    // and that no other tween shared it.
    EXPECT_EQ(tweens.cancelTag("scenes.probe"), 1);
    w.host->advance(300);
    EXPECT_DOUBLE_EQ(w.view("footer")->alpha, shown) << "the scene's cancel stopped the show's fade";

    // The pair takes the footer out of sight and reveals it again, which starts the fade that runs
    // under the slot's own tag.
    w.ads().hide();
    w.ads().display();
    w.host->advance(50);  // a quarter of the 200 ms
    const double revealed = w.view("footer")->alpha;
    // outCubic(0.25) is 1 - 0.75 * 0.75 * 0.75, about 0.58. A linear fade would stand near 0.25,
    // well outside the tolerance, which leaves room for the size of a time step.
    EXPECT_NEAR(revealed, eng::easing::outCubic(0.25), 0.06);
    EXPECT_EQ(tweens.cancelTag("ads_footer"), 1);
    w.host->advance(300);
    EXPECT_DOUBLE_EQ(w.view("footer")->alpha, revealed);

    // The cancelled fade left the alpha part of the way, so a fresh hide and display is needed to
    // see one run to its end.
    w.ads().hide();
    w.ads().display();
    w.host->advance(300);
    EXPECT_DOUBLE_EQ(w.view("footer")->alpha, 1);
}

// The request client retries, then gives up with its alert; the slot and the overlay let go.
TEST_F(Slots, ARequestLinkThatFailsForGoodLetsGo) {
    // The status holds for repeated attempts too, so no retry can succeed.
    w.server->setMeta("zarto/ads/request.php", {{"status", 500}});
    w.web().injectLink(*slots().view("footer"), w.server->url() + "zarto/ads/request.php?url_request=1");
    w.host->advance(50);
    EXPECT_TRUE(w.host->app().loadingModal.group()) << "the please-wait overlay is up while the request waits";
    // The long limit leaves room for the retries and the waits between them.
    ASSERT_TRUE(w.host->advanceUntil([&] { return !slots().isRequested(); }, 90000));
    EXPECT_GE(w.requestsTo("zarto/ads/request.php").size(), 2u) << "sent again by the request client";
    ASSERT_FALSE(w.alerts().open().empty());
    w.host->advance(300);
    EXPECT_FALSE(w.host->app().loadingModal.group());
}

TEST_F(Slots, OutsideLinksOpenOnlyForWebAndStoreAddresses) {
    auto id = *slots().view("footer");
    // Held by reference, so the size checks further down also see links opened after this line.
    auto& opened = w.host->platform().native().openedURLs();
    w.web().injectLink(id, "https://shop.example/item/42.html?x=1");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(logged("ads-action"), 1);
    EXPECT_EQ(w.sdks().analytics.events().back().params->at("url"), "42.html");
    w.web().injectLink(id, "file:///etc/passwd");
    // This address would pass by itself; it is the "other" mark on the event that keeps it from
    // being opened.
    w.web().inject(id, {"other", "https://shop.example/"});
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(logged("ads-action"), 1);
}

} // namespace
