/*
 * Checks the retry rules of the network module on the virtual clock, with a fake sender in place
 * of real HTTP. A request adds an attempt to the shared log, the test answers it by index with a
 * status, and frames are then run until the next attempt appears. No connection allows 100
 * attempts about 50 ms apart; other failures, including a time-out after 30 s, allow 10 attempts 6
 * s apart. A call ends either with its listener or with one alert and one failure event.
 */
#include "engine/core/error_route.h"
#include "fake_sender.h"
#include "game/modu/network.h"
#include "modu_fixture.h"

namespace {

using modu_test::Attempt;
using modu_test::FakeSender;
using modu_test::ModuTest;
using modu_test::SentLog;
// One frame at 60 frames a second, in milliseconds. Waits are measured in whole frames, so it
// serves as the tolerance in the timing checks.
constexpr double kFrame = 1000.0 / 60;
const std::string kUrl = "http://127.0.0.1:9/zarto/pell_ridge/ads/init.php";

class NetworkTest : public ModuTest {
protected:
    NetworkTest() {
        log->now = [this] { return nowMs(); };
        // Must run before the first request, so that the attempts go to the fake and nothing is
        // sent to the address in kUrl.
        net().setSender(std::make_unique<FakeSender>(log));
    }
    game::Network& net() { return host.app().fnetwork; }
    const std::vector<eng::Alert>& alerts() { return host.platform().native().alerts().open(); }

    // Each call ends in one of two lists: heard takes the text of a successful answer, failures
    // takes the event of a call that was given up.
    void request(const std::string& url = kUrl, eng::Json params = {{"platform", "android"}}) {
        net().request(
            url, "POST", [this](const eng::NetworkEvent& e) { heard.push_back(e.response); }, params,
            [this](const eng::NetworkEvent& e) { failures.push_back(e); });
    }
    // Runs frames until attempt number n exists; returns the virtual ms waited.
    double waitForAttempt(std::size_t n, double maxMs = 40000) {
        const double start = nowMs();
        // Reaching maxMs also ends the wait, without the attempt, so callers check the attempt
        // count before they trust the returned time.
        host.advanceUntil([&] { return log->attempts.size() >= n; }, maxMs);
        return nowMs() - start;
    }

    // Shared between the fixture and the sender, which the network module owns, so the test can
    // read and answer attempts from outside.
    std::shared_ptr<SentLog> log = std::make_shared<SentLog>();
    std::vector<std::string> heard;
    std::vector<eng::NetworkEvent> failures;
};

TEST_F(NetworkTest, NoConnectionIsResent50msLaterAndThe100thFailureAlerts) {
    request();
    ASSERT_EQ(log->attempts.size(), 1u);
    for (std::size_t i = 0; i < 99; ++i) {
        // Answering index i brings on attempt number i + 2: after the answer to attempt 0, the log
        // must hold 2 entries.
        log->answer(i, -1);
        const double gap = waitForAttempt(i + 2, 1000);
        ASSERT_EQ(log->attempts.size(), i + 2);
        // With a frame of about 16.7 ms and 1 ms to spare, the accepted gap runs from roughly 32
        // to 68 ms.
        EXPECT_GE(gap, 50 - kFrame - 1);
        EXPECT_LE(gap, 50 + kFrame + 1);
    }
    EXPECT_TRUE(alerts().empty());
    log->answer(99, -1);
    // Long enough for about twenty more resends at 50 ms, so a 101st attempt would be seen.
    host.advance(1000);
    EXPECT_EQ(log->attempts.size(), 100u);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].title, "");
    EXPECT_EQ(alerts()[0].message, "インターネットに接続できません");
    EXPECT_EQ(alerts()[0].buttons, std::vector<std::string>{"【OK】"});
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(failures.size(), 1u);  // the caller hears that it is over
    EXPECT_EQ(net().activeCalls(), 0u);
}

TEST_F(NetworkTest, NinetyNineFailuresThenAnAnswerRunsTheListenerOnce) {
    request();
    for (std::size_t i = 0; i < 99; ++i) {
        log->answer(i, -1);
        waitForAttempt(i + 2, 1000);
    }
    // The answer comes on the last attempt allowed, which must still count as a success and leave
    // no alert.
    log->answer(99, 200, "{}");
    // Runs beyond the 30 s limit of an attempt as well, so a timer left over from an answered one
    // would show up here.
    host.advance(40000);
    EXPECT_EQ(heard, std::vector<std::string>{"{}"});
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(log->attempts.size(), 100u);
}

TEST_F(NetworkTest, OtherStatusesAreResentEvery6sAndThe10thAlerts) {
    // Status 0 follows the slow rule like 404 and 500; only a negative status gets the quick
    // resend.
    for (int status : {500, 0, 404}) {
        SCOPED_TRACE(status);
        // The log is emptied for each status so that the attempt indexes start at 0 again.
        log->attempts.clear();
        failures.clear();
        request();
        for (std::size_t i = 0; i < 9; ++i) {
            log->answer(i, status);
            const double gap = waitForAttempt(i + 2, 7000);
            ASSERT_EQ(log->attempts.size(), i + 2);
            EXPECT_GE(gap, 6000 - kFrame - 1);
            EXPECT_LE(gap, 6000 + kFrame + 1);
        }
        EXPECT_TRUE(alerts().empty());
        log->answer(9, status);
        host.advance(7000);
        EXPECT_EQ(log->attempts.size(), 10u);
        ASSERT_EQ(alerts().size(), 1u);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].status, status);
        // Closes the alert; otherwise the next status would begin with one already open and its
        // checks for none and for one would fail.
        host.platform().native().alerts().press(1);
    }
    EXPECT_TRUE(heard.empty());
}

TEST_F(NetworkTest, EveryAttemptHasAFreshBoundaryAndTheSameFields) {
    // The null parameter is expected to be left out of the form altogether, not sent as an empty
    // field.
    request(kUrl, {{"platform", "android"}, {"height", 1136}, {"skipped", nullptr}});
    log->answer(0, -1);
    waitForAttempt(2, 1000);
    ASSERT_EQ(log->attempts.size(), 2u);
    const Attempt &a = log->attempts[0], &b = log->attempts[1];
    // The fields are the same, so a difference between the bodies shows that the form was built
    // anew for the resend.
    EXPECT_NE(a.body, b.body);  // boundaries differ
    for (const Attempt* x : {&a, &b}) {
        EXPECT_EQ(x->method, "POST");
        EXPECT_NE(x->body.find("name=\"platform\"\r\n\r\nandroid\r\n"), std::string::npos);
        EXPECT_NE(x->body.find("name=\"height\"\r\n\r\n1136"), std::string::npos);
        EXPECT_EQ(x->body.find("skipped"), std::string::npos);
        ASSERT_EQ(x->headers.size(), 3u);
        EXPECT_EQ(x->headers[0].first, "MIME-Version");
        // The length must fit this attempt's own body, since every attempt builds its own.
        EXPECT_EQ(x->headers[2], (std::pair<std::string, std::string>{"Content-Length", std::to_string(x->body.size())}));
    }
}

TEST_F(NetworkTest, AnUnansweredAttemptIsCancelledAfter30sAndCountsAsAFailure) {
    request();
    const double gap = waitForAttempt(2, 40000);
    ASSERT_EQ(log->attempts.size(), 2u);
    EXPECT_TRUE(log->attempts[0].cancelled);
    EXPECT_GE(gap, 30000 + 6000 - kFrame - 1);
    // Two timers follow each other here, the 30 s limit and the 6 s wait, and each may run over by
    // a frame.
    EXPECT_LE(gap, 30000 + 6000 + 2 * kFrame);
    // Ten attempts that never answer end the call with the alert.
    host.advance(10 * 36000);
    // Ten limits of 30 s and nine waits of 6 s take 354 s, so the 360 s advanced above, on top of
    // the first 36 s, are enough.
    EXPECT_EQ(log->attempts.size(), 10u);
    EXPECT_EQ(alerts().size(), 1u);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].timedOut);
    EXPECT_TRUE(heard.empty());
}

TEST_F(NetworkTest, CallsForTheSameAddressKeepTheirOwnState) {
    request();
    log->answer(0, -1);  // the first call's attempt fails; its time-out must not reach the next call
    waitForAttempt(2, 1000);
    log->answer(1, 200, "first");
    host.advance(10000);
    // The second call starts about 10 s after the first. Another 25 s brings the clock to about 35
    // s, past the first attempt's limit, while the new attempt has waited only 25 s and must still
    // be open.
    request();  // a later call for the same address
    ASSERT_EQ(log->attempts.size(), 3u);
    host.advance(25000);  // past the first attempt's 30 s
    EXPECT_FALSE(log->attempts[2].cancelled);
    log->answer(2, 200, "second");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST_F(NetworkTest, CallsForDifferentAddressesRetryThemselves) {
    const std::string other = "http://127.0.0.1:9/zarto/pell_ridge/push/init.php";
    request(kUrl, {{"which", "ads"}});
    request(other, {{"which", "push"}});
    log->answer(0, -1);
    log->answer(1, -1);
    // Time for one resend of each call after 50 ms; those resends stay unanswered, so no further
    // ones follow and the log holds four attempts.
    host.advance(200);
    ASSERT_EQ(log->attempts.size(), 4u);
    for (std::size_t i = 2; i < 4; ++i) {
        const auto& a = log->attempts[i];
        // The resends may come in either order, so the expected field is chosen by the address of
        // the attempt.
        EXPECT_NE(a.body.find(a.url == kUrl ? "\r\nads" : "\r\npush"), std::string::npos) << a.url;
    }
    EXPECT_EQ(log->count(kUrl), 2u);
    EXPECT_EQ(log->count(other), 2u);
}

TEST_F(NetworkTest, ServerCommandsFollowTheListenerInOrder) {
    // These hooks receive the values of "remote_popup" and "ads_type" from an answer. They run
    // after the listener, the popup before the ads.
    std::vector<std::string> order;
    net().showRemotePopup = [&](const eng::Json& v) { order.push_back("popup " + v.get<std::string>()); };
    net().showRemoteAds = [&](const eng::Json& v) { order.push_back("ads " + v.get<std::string>()); };
    net().request(
        kUrl, "POST", [&](const eng::NetworkEvent&) { order.push_back("listener"); }, eng::Json::object());
    log->answer(0, 200, R"({"remote_popup": "http://127.0.0.1:9/popup.json", "ads_type": "interstitial"})");
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "popup http://127.0.0.1:9/popup.json", "ads interstitial"}));

    // Text that is not JSON, an array and a plain string carry no commands, yet the listener still
    // runs for each of them.
    for (const char* answer : {"not json", "[]", "\"text\""}) {
        order.clear();
        net().request(
            kUrl, "POST", [&](const eng::NetworkEvent&) { order.push_back("listener"); }, eng::Json::object());
        // The log keeps growing in this test, so the newest attempt is the last entry.
        log->answer(log->attempts.size() - 1, 200, answer);
        EXPECT_EQ(order, std::vector<std::string>{"listener"}) << answer;
    }
    host.advance(31000);  // no time-out fires after an answer
    EXPECT_EQ(log->attempts.size(), 4u);
}

TEST_F(NetworkTest, BadArguments) {
    try {
        // The empty braces are an empty listener, which is refused when the call is made.
        net().request(kUrl, "POST", {}, eng::Json::object());
        ADD_FAILURE() << "no assertion";
    } catch (const eng::ScriptError& e) {
        EXPECT_STREQ(e.what(), "Error: Not found Listener ");
    }
    EXPECT_THROW(request(kUrl, {{"flag", true}}), eng::ScriptError);
    // Both bad calls throw before anything is sent: a missing listener and a boolean parameter,
    // which a form cannot carry.
    EXPECT_TRUE(log->attempts.empty());
}

} // namespace
