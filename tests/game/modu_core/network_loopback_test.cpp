/*
 * Sends requests through the app's real network path to HTTP servers on the local machine, to
 * check what arrives on the wire and how failures end. The fixture's server records each form it
 * receives and answers 500 or 200 as the test chooses. One test uses a raw server instead, to see
 * the unparsed bytes, and one uses a port that nobody listens on. Replies reach the callbacks
 * while the test advances the host.
 */
#include "game/modu/network.h"
#include "support/loopback_server.h"
#include "raw_http_server.h"
#include "modu_fixture.h"

#include <atomic>
#include <mutex>

namespace {

using modu_test::ModuTest;

class NetworkLoopbackTest : public ModuTest {
protected:
    NetworkLoopbackTest() {
        server.server.Post("/zarto/pell_ridge/ads/init.php", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on the server's thread while the test reads from its own, so the
            // recorded lists are filled under the mutex.
            std::lock_guard<std::mutex> lock(mutex);
            bodies.push_back(req.body);
            contentTypes.push_back(req.get_header_value("Content-Type"));
            if (req.has_file("platform")) platforms.push_back(req.get_file_value("platform").content);
            // The count drops with every request, and the old value decides: with 2 left, two
            // requests get 500 and the third gets 200. Starting from 0, every answer is 200.
            res.status = failuresLeft-- > 0 ? 500 : 200;
            res.set_content(R"({"ads": []})", "application/json");
        });
        server.start();
    }
    std::size_t received() {
        std::lock_guard<std::mutex> lock(mutex);
        return bodies.size();
    }

    test::LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> bodies, contentTypes, platforms;
    std::atomic<int> failuresLeft{0};
};

TEST_F(NetworkLoopbackTest, AnEmptyFormGoesOutAs57BytesAndTheAnswerArrives) {
    // A server that keeps head and body as raw text, since a parsed form would hide the exact
    // bytes of an empty one.
    modu_test::RawHttpServer raw;
    std::string answer;
    host.app().fnetwork.request(raw.url("/zarto/pell_ridge/error_reports.php"), "POST",
                                [&](const eng::NetworkEvent& e) { answer = e.response; }, eng::Json::object());
    ASSERT_TRUE(host.advanceUntil([&] { return !answer.empty(); }, 5000));
    EXPECT_EQ(answer, "ok");
    const auto requests = raw.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& [head, body] = requests[0];
    const auto at = head.find("boundary=");
    ASSERT_NE(at, std::string::npos);
    // Skips the 9 characters of "boundary=" and takes the 45 of the boundary, which is random for
    // each form and so must be read from the request.
    const std::string boundary = head.substr(at + 9, 45);
    EXPECT_EQ(body, "\r\n\r\n\r\n--" + boundary + "--\r\n");
    EXPECT_EQ(body.size(), 57u);
    EXPECT_NE(head.find("Content-Length: 57"), std::string::npos);
    EXPECT_NE(head.find("MIME-Version: 1.0"), std::string::npos);
}

TEST_F(NetworkLoopbackTest, FieldsReachTheServerAndTenServerErrorsEndWithTheAlert) {
    // Far more failures than the ten attempts a call makes, so no resend can happen to succeed.
    failuresLeft = 100;
    bool heard = false, failed = false;
    host.app().fnetwork.request(
        server.url("/zarto/pell_ridge/ads/init.php"), "POST", [&](const eng::NetworkEvent&) { heard = true; },
        {{"platform", "android"}, {"height", 1136}}, [&](const eng::NetworkEvent& e) { failed = e.status == 500; });
    // Ten attempts have nine waits of 6 s between them, 54 s in all, which fits into the 60 s
    // limit.
    ASSERT_TRUE(host.advanceUntil([&] { return failed; }, 60000));
    EXPECT_EQ(received(), 10u);
    EXPECT_EQ(platforms, std::vector<std::string>(10, "android"));
    EXPECT_FALSE(heard);
    EXPECT_EQ(host.platform().native().alerts().open().size(), 1u);
}

TEST_F(NetworkLoopbackTest, NoServerAtAllIsANoConnectionFailure) {
    // A port nobody listens on: every attempt fails at once without an answer.
    const std::string url = test::LoopbackServer::closedUrl("/x");
    bool failed = false;
    // The failure event tells the cases apart: a negative status without timedOut means no
    // connection, not a server error or an unanswered attempt.
    host.app().fnetwork.request(
        url, "POST", [](const eng::NetworkEvent&) {}, eng::Json::object(),
        [&](const eng::NetworkEvent& e) { failed = e.status < 0 && !e.timedOut; });
    ASSERT_TRUE(host.advanceUntil([&] { return failed; }, 60000));
    EXPECT_EQ(host.platform().native().alerts().open().size(), 1u);
}

} // namespace
