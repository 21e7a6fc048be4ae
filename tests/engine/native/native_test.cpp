/*
 * Drives eng::Native with the test playing both the user and the host: it presses alert buttons,
 * injects web requests and answers share popups, then reads back the recorded state. Listeners run
 * inside the call that triggers them, so results are checked right after it with no polling.
 * Exceptions from an alert listener go to the ErrorRoute, whose listener collects the messages,
 * and the lines that native prints are collected beside them.
 */
#include "engine/native/native.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::AlertEvent;
using eng::WebRequest;

namespace {

// The collecting vectors and the error route are declared before native, so they exist when it is
// built and outlive it on destruction.
class NativeTest : public ::testing::Test {
protected:
    NativeTest() : native(errors, [this](const std::string& s) { printed.push_back(s); }) {
        errors.setListener([this](const eng::UnhandledError& e) { reported.push_back(e.message); return true; });
    }

    eng::ErrorRoute errors;
    std::vector<std::string> printed;
    std::vector<std::string> reported;
    eng::Native native;
};

TEST_F(NativeTest, AlertsAreAnsweredNewestFirstAndOnlyByRealButtons) {
    eng::Alerts& alerts = native.alerts();
    std::vector<std::string> heard;
    auto record = [&](const std::string& who) {
        // The name is copied into the listener because the parameter is gone by the time an alert
        // is answered; heard is shared by reference so that all answers land in one list.
        return [&heard, who](const AlertEvent& e) {
            heard.push_back(who + (e.cancelled ? ":cancelled" : ":" + std::to_string(e.index)));
        };
    };
    auto first = alerts.show("", "通信エラー", {"OK"}, record("first"));
    alerts.show("SNSシェア", "Twitterにログインしていません", {"OK", "CLOSE"}, record("second"));
    ASSERT_EQ(alerts.open().size(), 2u);
    EXPECT_EQ(alerts.top()->title, "SNSシェア");

    // Buttons are numbered from 1, so with two of them only 1 and 2 are valid. A refused press
    // leaves the alerts open and calls no listener.
    for (int bad : {0, 3, -1}) EXPECT_FALSE(alerts.press(bad)) << bad;
    EXPECT_EQ(alerts.open().size(), 2u);
    EXPECT_TRUE(heard.empty());

    // The press goes to the newest alert, the one with two buttons, and its listener hears index 2
    // for CLOSE. The older alert then becomes the top one.
    EXPECT_TRUE(alerts.press(2));
    EXPECT_EQ(heard, std::vector<std::string>{"second:2"});
    ASSERT_EQ(alerts.open().size(), 1u);
    EXPECT_EQ(alerts.top()->id, first);

    // cancel() takes an id, not the top of the stack, and it works once. With nothing left open,
    // the press that follows is refused too.
    EXPECT_TRUE(alerts.cancel(first));
    EXPECT_FALSE(alerts.cancel(first));
    EXPECT_FALSE(alerts.press(1));
    EXPECT_EQ(heard.back(), "first:cancelled");
}

TEST_F(NativeTest, AlertListenerMayOpenTheNextAlertAndErrorsAreRouted) {
    eng::Alerts& alerts = native.alerts();
    // This listener shows a new alert while the press on the first is still being handled. The
    // first must already be off the stack or be removed by identity, otherwise the new alert could
    // be dropped in its place.
    alerts.show("", "一つ目", {}, [&](const AlertEvent&) {
        alerts.show("", "二つ目", {"OK"}, [](const AlertEvent&) { throw eng::ScriptError("listener failed"); });
    });
    ASSERT_EQ(alerts.top()->buttons, std::vector<std::string>{"OK"});  // no buttons given: one "OK"
    EXPECT_TRUE(alerts.press(1));
    ASSERT_EQ(alerts.open().size(), 1u);
    EXPECT_EQ(alerts.top()->message, "二つ目");
    // The listener throws, yet the press still counts, the alert is closed, and the message
    // arrives at the error route instead of leaving press().
    EXPECT_TRUE(alerts.press(1));
    EXPECT_TRUE(alerts.open().empty());
    EXPECT_EQ(reported, std::vector<std::string>{"listener failed"});
}

TEST_F(NativeTest, WebViewLinkInjectionReachesTheListener) {
    eng::WebViews& web = native.web();
    auto view = web.create(320, 598, 480, 700, true);
    const std::string home = "http://127.0.0.1:8080/zarto/applist.html";
    web.request(view, home);
    // Follows a link outside the app and goes back to its own page, as the app-list screen does.
    std::vector<std::string> types;
    web.setRequestListener(view, [&](const WebRequest& r) {
        types.push_back(r.type);
        // Without this check the "other" request would also open a URL and load the page again,
        // making three loads in place of two.
        if (r.type != "link") return;
        native.openURL(r.url);
        web.request(view, home);
    });
    EXPECT_TRUE(web.inject(view, {"other", "http://127.0.0.1:8080/zarto/applist.html"}));
    EXPECT_TRUE(web.injectLink(view, "https://store.example/app/42"));
    EXPECT_EQ(types, (std::vector<std::string>{"other", "link"}));
    EXPECT_EQ(native.openedURLs(), std::vector<std::string>{"https://store.example/app/42"});
    ASSERT_NE(web.get(view), nullptr);
    EXPECT_EQ(web.get(view)->page.url, home);
    // The two loads are the first request for the home page and the one made by the listener; an
    // injected request is not a load.
    EXPECT_EQ(web.get(view)->loads, 2);

    auto local = web.create(1600, 2840, 640, 100);
    web.request(local, "ads/nend.html", eng::BaseDir::Resource);
    // get() gives access to the live view, so a field set through it shows up in the list that
    // views() returns.
    web.get(local)->isVisible = false;
    auto list = web.views();
    ASSERT_EQ(list.size(), 2u);
    // Views are listed in the order of creation.
    EXPECT_EQ(list[0]->id, view);
    EXPECT_TRUE(list[0]->noBackground);
    EXPECT_EQ(list[1]->page.base, eng::BaseDir::Resource);
    EXPECT_FALSE(list[1]->isVisible);
}

TEST_F(NativeTest, WebViewRemovedByItsOwnListenerIsGoneAndIgnoresLaterRequests) {
    eng::WebViews& web = native.web();
    auto view = web.create(0, 0, 10, 10);
    int calls = 0;
    // The listener removes the view whose request it is handling, so the code that called it must
    // not touch that view afterwards. The injection still returns true because the request was
    // heard.
    web.setRequestListener(view, [&](const WebRequest&) {
        ++calls;
        web.remove(view);
    });
    EXPECT_TRUE(web.injectLink(view, "http://a/"));
    EXPECT_EQ(web.get(view), nullptr);
    // From here on the id is stale: injecting, requesting and removing all return false, and the
    // listener is not called again.
    EXPECT_FALSE(web.injectLink(view, "http://b/"));
    EXPECT_FALSE(web.request(view, "http://c/"));
    EXPECT_FALSE(web.remove(view));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(web.views().empty());
}

TEST_F(NativeTest, OneWebPopupAtATime) {
    eng::WebViews& web = native.web();
    EXPECT_FALSE(web.cancelWebPopup());
    // This popup has no listener and is replaced by the next one, not queued behind it.
    web.showWebPopup({0, 0, 640, 1136, {"http://127.0.0.1/first.html", std::nullopt}, true});
    // The listener's return value decides whether the popup stays: true keeps it and false closes
    // it. For next.html the search finds no "close" and gives true; for index.html#close it finds
    // the word and gives false.
    web.showWebPopup({10, 20, 300, 400, {"http://127.0.0.1/second.html", std::nullopt}, true},
                     [](const WebRequest& r) { return r.url.find("close") == std::string::npos; });
    ASSERT_NE(web.webPopup(), nullptr);
    EXPECT_EQ(web.webPopup()->page.url, "http://127.0.0.1/second.html");
    EXPECT_EQ(web.webPopup()->width, 300);

    EXPECT_TRUE(web.injectPopupRequest({"link", "http://127.0.0.1/next.html"}));
    EXPECT_NE(web.webPopup(), nullptr);  // the listener kept it open
    // The injection counts as delivered even though it closes the popup; only the next one, with
    // no popup left, returns false.
    EXPECT_TRUE(web.injectPopupRequest({"link", "http://127.0.0.1/index.html#close"}));
    EXPECT_EQ(web.webPopup(), nullptr);
    EXPECT_FALSE(web.injectPopupRequest({"link", "http://x/"}));
}

TEST_F(NativeTest, OpenUrlFollowsTheSchemesTheHostAllows) {
    // By default http and https can be opened, whatever the case of their letters. Other schemes,
    // an empty string, text without a colon and an empty scheme are refused.
    struct Case {
        const char* url;
        bool can;
    } defaults[] = {
        {"http://127.0.0.1/review.php", true}, {"HTTPS://example.org/", true},
        {"twitter://post?message=hello%20world", false}, {"line://msg/text/abc", false},
        {"", false}, {"no scheme here", false}, {"1abc:foo", false}, {":empty", false},
    };
    for (const Case& c : defaults) EXPECT_EQ(native.canOpenURL(c.url), c.can) << c.url;

    native.setCanOpenScheme("twitter", true);
    native.setCanOpenScheme("https", false);
    EXPECT_TRUE(native.canOpenURL("twitter://post?message=hello%20world"));
    // A refused URL is printed with a note but not added to openedURLs(), which is why the printed
    // list has two lines and the opened list one.
    EXPECT_FALSE(native.openURL("https://example.org/"));
    EXPECT_TRUE(native.openURL("twitter://post"));
    EXPECT_EQ(native.openedURLs(), std::vector<std::string>{"twitter://post"});
    EXPECT_EQ(printed, (std::vector<std::string>{"openURL (cannot open): https://example.org/", "openURL: twitter://post"}));
}

TEST_F(NativeTest, SharePopupIsShownWhenItCanBeAndHearsTheHostsAnswer) {
    eng::SocialShare& share = native.share();
    std::vector<std::string> actions;
    // Builds a new request for each attempt, with the same content and a listener that adds to the
    // shared list.
    auto request = [&] {
        eng::ShareRequest r;
        r.service = "twitter";
        r.message = "クリア！";
        r.urls = {"http://127.0.0.1/store.php?s=ab1"};
        r.images = {{"stages/clear/sns/16-1.jpg", eng::BaseDir::Resource}};
        r.listener = [&](const eng::Event& e) {
            actions.push_back(e.name + "/" + e["type"].get<std::string>() + "/" + e["action"].get<std::string>());
        };
        return r;
    };
    // With no popup open there is nothing to answer.
    EXPECT_FALSE(share.answer("sent"));
    share.setCanShow("twitter", false);
    EXPECT_FALSE(share.showPopup(request()));
    EXPECT_EQ(share.open(), nullptr);

    share.setCanShow("twitter", true);
    EXPECT_TRUE(share.showPopup(request()));
    EXPECT_FALSE(share.showPopup(request()));  // one is already up
    ASSERT_NE(share.open(), nullptr);
    EXPECT_EQ(share.open()->images[0].filename, "stages/clear/sns/16-1.jpg");
    EXPECT_TRUE(share.answer("sent"));
    EXPECT_EQ(share.open(), nullptr);
    // One answer yields one event, which the listener joins as name, type and action.
    EXPECT_EQ(actions, std::vector<std::string>{"popup/social/sent"});
    // Of the three attempts, one was refused because the service could not be shown and one
    // because a popup was already up, so a single one counts.
    EXPECT_EQ(share.shownCount(), 1);
}

TEST_F(NativeTest, AppWideSwitchesAreRecorded) {
    EXPECT_TRUE(native.idleTimerEnabled());
    EXPECT_FALSE(native.statusBarHidden());
    EXPECT_FALSE(native.exitRequested());
    native.setIdleTimer(false);
    native.setStatusBarHidden(true);
    native.requestStoreReview();
    native.requestStoreReview();
    native.requestExit();
    EXPECT_FALSE(native.idleTimerEnabled());
    EXPECT_TRUE(native.statusBarHidden());
    EXPECT_TRUE(native.exitRequested());
    // Review requests are counted, not merged into a flag as the exit request is.
    EXPECT_EQ(native.storeReviewRequests(), 2);
}

} // namespace
