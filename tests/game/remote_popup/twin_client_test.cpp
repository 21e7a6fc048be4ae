// The twin request client and the module `popup`, with a sender under the test's control: the
// prepared body goes out unchanged at every attempt, the give-up alert is the twin's own, and
// the twin reads its own commands.
#include "game/modu/popup.h"
#include "game/modu/please_wait.h"
#include "game/modu/remote_popup.h"
#include "game/modu_core/fake_sender.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

namespace {

using modu_test::FakeSender;
using modu_test::SentLog;
// No connection is made to this address, since the fake sender takes the requests.
const std::string kUrl = "http://127.0.0.1:9/zarto/pell_ridge/remote_popup/every_element.php";

// Each request ends up in the log instead of on the network, and the test answers it by its index.
// The client's two display hooks are replaced by recorders, so what it would have shown can be
// read from the lists. The log is shared with the sender, which belongs to the host's client.
struct TwinClient : ::testing::Test {
    TwinClient() {
        // The clock counts in milliseconds and the log in seconds.
        log->now = [this] { return static_cast<double>(host.clock().now()) / 1000; };
        host.app().twinNetwork.setSender(std::make_unique<FakeSender>(log));
        // dump() keeps the JSON quotes, which is why the expected addresses further down carry
        // quotes of their own.
        host.app().twinNetwork.showRemotePopup = [this](const eng::Json& url) { popups.push_back(url.dump()); };
        host.app().twinNetwork.showRemoteAds = [this](const eng::Json& slot) { adverts.push_back(slot.dump()); };
    }
    void send() {
        game::networkRequest2(kUrl, "POST", [this](const eng::NetworkEvent& e) { heard.push_back(e.response); },
                              game::popupBody({{"width", 640}, {"platform", "Linux"}}));
    }
    // Retries come after a wait, so the host's time is run forward, by 20 s at most, until the
    // n-th attempt is in the log.
    bool waitForAttempt(std::size_t n) {
        return host.advanceUntil([&] { return log->attempts.size() >= n; }, 20000);
    }

    test::TestHost host;
    std::shared_ptr<SentLog> log = std::make_shared<SentLog>();
    std::vector<std::string> heard, popups, adverts;
};

TEST_F(TwinClient, ThePreparedBodyIsSentUnchangedAndTheLastFailureAlertsInItsOwnWords) {
    send();
    ASSERT_EQ(log->attempts.size(), 1u);
    // A copy, because the log grows while the loop below compares later attempts with it.
    const std::string body = log->attempts[0].body;
    EXPECT_NE(body.find("name=\"width\"\r\n\r\n640"), std::string::npos);
    for (std::size_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(waitForAttempt(i + 1));
        EXPECT_EQ(log->attempts[i].body, body) << "attempt " << i + 1 << " keeps the boundary and bytes";
        log->answer(i, 500);
    }
    host.advance(100);
    // The tenth failure is the last: no eleventh attempt follows, the alert appears once, and the
    // listener is never called.
    EXPECT_EQ(log->attempts.size(), 10u);
    const auto& open = host.platform().native().alerts().open();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].title, "");
    EXPECT_EQ(open[0].message, "Error Occurred!");
    EXPECT_EQ(open[0].buttons, (std::vector<std::string>{"CLOSE"}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(TwinClient, ReadsItsOwnCommandsAfterTheListener) {
    // A true "forced_logout" holds the popup back, while a false one does not, even with a reason
    // beside it. An answer that is an array carries no commands, whatever its text says.
    struct Case {
        const char* answer;
        std::vector<std::string> popups;
    } cases[] = {
        {R"({"remote_popup": "http://127.0.0.1:9/p", "ads_type": "interstitial"})", {R"("http://127.0.0.1:9/p")"}},
        {R"({"forced_logout": true, "remote_popup": "http://127.0.0.1:9/p"})", {}},
        {R"({"forced_logout": false, "remote_popup": "http://127.0.0.1:9/q", "reason": "invalid token"})",
         {R"("http://127.0.0.1:9/q")"}},
        {R"(["remote_popup"])", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        popups.clear();
        send();
        // Attempts pile up across the cases, so the newest is the last one.
        log->answer(log->attempts.size() - 1, 200, c.answer);
        // The listener gets the raw answer in every case, including those where the command is
        // held back.
        EXPECT_EQ(heard.back(), c.answer);
        EXPECT_EQ(popups, c.popups);
    }
    EXPECT_TRUE(adverts.empty()) << "the twin never shows a server-named advert";
}

TEST(PopupModule, PostsTheUserAndThePopupIdAndLetsThePleaseWaitOverlayGo) {
    test::TestHostOptions options;
    options.serverAddress = "http://127.0.0.1:9/";
    test::TestHost host(options);
    auto log = std::make_shared<SentLog>();
    log->now = [] { return 0.0; };
    host.app().fnetwork.setSender(std::make_unique<FakeSender>(log));
    host.app().userInfoData = {{"id", 4}, {"login_num", 2}, {"token", "t0"}};
    // The overlay has to go on both paths: a good answer, and giving up for lack of a connection.
    for (int status : {200, -1}) {
        SCOPED_TRACE(status);
        game::showModal();
        host.advance(300);
        ASSERT_TRUE(host.app().loadingModal.group().get());
        game::popup::get("9");
        ASSERT_FALSE(log->attempts.empty());
        // Read before any answer is given, since answering may add attempts to the log and move
        // its entries.
        const auto& a = log->attempts.back();
        EXPECT_EQ(a.url, "http://127.0.0.1:9/zarto/pell_ridge//ads/get_popup.php");
        for (const char* field : {"name=\"uid\"\r\n\r\n4", "name=\"id\"\r\n\r\n9", "name=\"token\"\r\n\r\nt0"})
            EXPECT_NE(a.body.find(field), std::string::npos) << field;
        if (status == 200) {
            log->answer(log->attempts.size() - 1, 200, "{}");
        } else {
            // No connection a hundred times: the call gives up, and the overlay still goes.
            for (int i = 0; i < 100; ++i) {
                // A retry is logged only after its wait, so time runs until an unanswered attempt
                // is there; answering at once would hit the old one again.
                host.advanceUntil([&] { return !log->attempts.back().answered; }, 1000);
                log->answer(log->attempts.size() - 1, -1);
            }
        }
        host.advance(1000);
        EXPECT_FALSE(host.app().loadingModal.group().get());
    }
}

} // namespace
