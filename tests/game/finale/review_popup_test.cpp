// The review popup: the system prompt or the review page by platform, the thanks for a return
// from the review page after more than 10 s, the way back to the title.
#include "finale_world.h"

#include "game/app.h"
#include "game/views/review_popup.h"

#include <gtest/gtest.h>

using finale_test::World;
using game::ReviewPopup;

namespace {

// Creates the popup straight on a new group, without playing a finale first. Closing it still goes
// through the world's road, which is how the tests can count the way to the start screen.
eng::Ref<eng::Group> openReview(World& w, std::function<void()> onClose = {}, const std::string& endType = "normal") {
    auto layer = w.host->engine().display().newGroup({});
    return ReviewPopup::create(w.road, layer, std::move(onClose), endType);
}

std::size_t alerts(World& w) { return w.host->platform().native().alerts().open().size(); }

} // namespace

TEST(ReviewPopup, SystemPromptFromIos103On) {
    struct Case {
        const char* platform;
        const char* version;
        bool prompt;
    };
    // 10.3 itself is the lowest version that prompts. A version with no number to read, empty or
    // "beta", counts as too old, and another platform gets no prompt however high its version is.
    for (Case c : {Case{"ios", "10.3.1", true}, Case{"ios", "10.3", true}, Case{"ios", "11.0", true},
                   Case{"ios", "10.2", false}, Case{"ios", "9.3.5", false}, Case{"ios", "", false},
                   Case{"ios", "beta", false}, Case{"android", "12.0", false}, Case{"linux", "6.1.0", false}}) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.version);
        EXPECT_EQ(ReviewPopup::usesSystemPrompt(c.platform, c.version), c.prompt);
    }
}

TEST(ReviewPopup, IosPromptShowsThePanelAfterThreeSeconds) {
    World w;
    auto& info = w.host->platform().info();
    info.platform = "ios";
    info.platformVersion = "10.3.1";
    int closes = 0;
    auto popup = openReview(w, [&] { ++closes; }, "true");
    EXPECT_EQ(w.host->platform().native().storeReviewRequests(), 1);
    EXPECT_FALSE(w.sees("ui/clear/review/bg.jpg"));
    eng::DisplayObject* panel = nullptr;
    // The panel exists from the start but is transparent, so it is found by its name among the
    // popup's direct children and then followed through its alpha.
    for (auto* child : popup->children())
        if (child->name == "panel") panel = child;
    ASSERT_NE(panel, nullptr);
    // Still fully transparent at 2900 ms and fully opaque at 3300 ms, which places the delay and
    // the fade between the two.
    w.advance(2900);
    EXPECT_EQ(panel->alpha, 0);
    w.advance(400);
    EXPECT_EQ(panel->alpha, 1);
    ASSERT_TRUE(w.tapImage("ui/uncleared/close.png"));
    w.advance(50);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(w.count("goto scenes.start"), 1);
    EXPECT_EQ(w.start()->shown.at(0), (eng::SceneParams{{"tutorial", false}}));
}

// Thanks only for a return more than 10 s after leaving for the review page, once per visit.
TEST(ReviewPopup, ThanksOnlyAfterMoreThanTenSecondsAway) {
    World w;
    openReview(w);
    auto& native = w.host->platform().native();
    w.away(60000);  // gone without tapping review: no thanks
    EXPECT_EQ(alerts(w), 0u);

    ASSERT_TRUE(w.tapImage("ui/clear/review/review.png"));
    ASSERT_FALSE(native.openedURLs().empty());
    EXPECT_EQ(native.openedURLs().back(), w.host->app().settings.urlBase + "review.php");
    // Absences are not added up: 5000 + 9900 ms is well over 10 s, yet neither is long enough
    // alone. The short returns do not use up the tap on review either, as the 10100 ms absence
    // that follows still earns the thanks.
    w.away(5000);
    w.away(9900);
    EXPECT_EQ(alerts(w), 0u);
    w.away(10100);
    ASSERT_EQ(alerts(w), 1u);
    const auto* alert = native.alerts().top();
    EXPECT_EQ(alert->title, "");
    EXPECT_EQ(alert->message, "レビューしてくれてありがとうございます！\nもっと面白いゲーム作っていきます！！");
    ASSERT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    // Dismisses the alert, so the count of open alerts starts again from 0 for the checks below.
    native.alerts().press(1);

    w.away(20000);  // no second thanks until review is tapped again
    EXPECT_EQ(alerts(w), 0u);
    ASSERT_TRUE(w.tapImage("ui/clear/review/review.png"));
    w.away(11000);
    EXPECT_EQ(alerts(w), 1u);
}

TEST(ReviewPopup, CloseStopsListeningAndReturnsOnce) {
    World w;
    int closes = 0;
    openReview(w, [&] { ++closes; });
    ASSERT_TRUE(w.tapImage("ui/clear/review/review.png"));
    ASSERT_TRUE(w.tapImage("ui/clear/review/close.png"));
    // Long enough to earn the thanks after the tap on review, so the absence of an alert shows
    // that closing the popup ended its listening.
    w.away(30000);
    EXPECT_EQ(alerts(w), 0u);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(w.sees("ui/clear/review/bg.jpg"));
    EXPECT_EQ(w.count("goto scenes.start"), 1);
    EXPECT_EQ(w.start()->shown.at(0), (eng::SceneParams{{"tutorial", true}}));
}
