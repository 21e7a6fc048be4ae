/*
 * Runs eng::Http against a small server on the loopback address and compares the events, headers
 * and files with what the handlers sent. Server handlers run on their own threads, while client
 * listeners are called from poll() on the test's thread, so nothing is heard until a test pumps.
 * The pump repeats waitForEvents() and poll() until a condition holds. Where a transfer must be
 * caught halfway, its handler waits at a gate that the test, or at the latest the fixture's
 * destructor, opens.
 */
#include "engine/net/http.h"

#include "engine/io/files.h"
#include "support/loopback_server.h"
#include "../io/temp_dir.h"

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::BaseDir;
using eng::NetworkEvent;

namespace {

// A gate a server handler waits at until the test opens it.
class Gate {
public:
    // Reports the arrival before it waits, so the test can act while the handler is held. Once the
    // gate is open it stays open, and later arrivals pass straight through.
    void arrive() {
        std::unique_lock lock(m_);
        arrived_ = true;
        cv_.notify_all();
        cv_.wait(lock, [&] { return open_; });
    }
    void waitForArrival() {
        std::unique_lock lock(m_);
        // The condition is tested under the lock, so an arrival that happened before this call is
        // not missed.
        cv_.wait(lock, [&] { return arrived_; });
    }
    void open() {
        std::lock_guard lock(m_);
        open_ = true;
        // Both kinds of waiter share one condition variable, so all of them are woken and each
        // checks its own flag.
        cv_.notify_all();
    }

private:
    // Guards both flags, which are set and read on different threads.
    std::mutex m_;
    std::condition_variable cv_;
    bool arrived_ = false, open_ = false;
};

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    // The product alone would repeat every 256 bytes; adding i / 7 breaks that cycle, so a lost or
    // misplaced block changes the comparison. For i = 7 the sum is 917 + 1 = 918, and its low byte
    // is 150.
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
    return s;
}

// A port that nothing listens on: bound, read back, closed.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero in the cleared address, which asks the system to pick a free one;
    // getsockname() then tells which it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

class HttpTest : public ::testing::Test {
protected:
    HttpTest() {
        // A body set as a whole goes out with its length, so the client can estimate the total for
        // its progress events.
        server.server.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(big, "application/zip");
        });
        // Fifty pieces of ten bytes make 500 in all. Chunked sending announces no length, so the
        // client cannot know the total beforehand.
        server.server.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                for (int i = 0; i < 50; ++i) sink.write("0123456789", 10);
                sink.done();
                return true;
            });
        });
        server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            // Method, token and body come back joined by bars, so a single comparison shows that
            // the three arrived.
            res.set_content(req.method + "|" + req.get_header_value("X-Token") + "|" + req.body, "text/plain");
        });
        server.server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            held.arrive();
            res.set_content("late", "text/plain");
        });
        server.server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                // The provider is called again until it says it is done, with offset holding the
                // bytes sent so far. The first call sends eight bytes at once; the second, at
                // offset 8, waits at the gate before it sends the last eight.
                if (offset > 0) held.arrive();
                sink.write("abcdefgh", 8);
                if (offset > 0) sink.done();
                return true;
            });
        });
        server.start();
    }
    // A handler may still be waiting at the gate when a test ends. This body runs before the
    // members are destroyed, so the server can finish its handlers on shutdown.
    ~HttpTest() override { held.open(); }

    // Polls until pred holds; a guard against hanging, not a measure of speed.
    template <class Pred>
    bool pumpUntil(Pred pred) {
        // At most 400 waits of 50 ms, about 20 seconds. The condition is tested once more on
        // return because the last poll may have fulfilled it.
        for (int i = 0; i < 400 && !pred(); ++i) {
            http.waitForEvents(std::chrono::milliseconds(50));
            http.poll();
        }
        return pred();
    }

    // Destruction runs from the bottom up: http goes first, then server, so big and held outlive
    // the handlers that use them, and files and route outlive http.
    const std::string big = pattern(3 << 20);
    Gate held;
    testing_io::TempDir tmp;
    eng::Files files{eng::FileRoots::under(tmp.path(), tmp.path() / "res")};
    eng::ErrorRoute route;
    test::LoopbackServer server;
    eng::Http http{route, files};
};

} // namespace

TEST_F(HttpTest, DownloadReportsBeganProgressEndedAndWritesTheFile) {
    std::vector<NetworkEvent> seen;
    http.download(server.url("/big"), "GET", BaseDir::Temporary, "a1.zip", {}, [&](const NetworkEvent& e) { seen.push_back(e); });
    EXPECT_TRUE(seen.empty());  // nothing inside the call
    ASSERT_TRUE(pumpUntil([&] { return !seen.empty() && seen.back().phase == "ended"; }));

    // At least "began" and "ended" must have come; the number of progress events between them is
    // left open.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front().phase, "began");
    std::int64_t last = 0;
    // Skips the first and the last event, which leaves the progress ones. Their byte counts may
    // repeat but never fall.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, "progress");
        EXPECT_GE(seen[i].bytesTransferred, last);
        EXPECT_EQ(seen[i].bytesEstimated, static_cast<std::int64_t>(big.size()));
        last = seen[i].bytesTransferred;
    }
    const NetworkEvent& end = seen.back();
    EXPECT_FALSE(end.isError);
    EXPECT_EQ(end.status, 200);
    EXPECT_EQ(end.bytesTransferred, static_cast<std::int64_t>(big.size()));
    EXPECT_EQ(end.bytesEstimated, static_cast<std::int64_t>(big.size()));
    EXPECT_EQ(files.read(BaseDir::Temporary, "a1.zip").value, big);
    // Exactly one name in the folder also shows that no partly written file was left beside the
    // finished one.
    EXPECT_EQ(files.list(BaseDir::Temporary, "").value, std::vector<std::string>{"a1.zip"});
    EXPECT_FALSE(http.isActive(end.handle));
}

TEST_F(HttpTest, DownloadWithoutLengthEstimatesMinusOne) {
    NetworkEvent end;
    http.download(server.url("/chunked"), "GET", BaseDir::Caches, "c.txt", {}, [&](const NetworkEvent& e) { end = e; });
    // The listener overwrites end with each event, so the one kept is the latest; the wait is over
    // once that is "ended".
    ASSERT_TRUE(pumpUntil([&] { return end.phase == "ended" && end.handle; }));
    EXPECT_EQ(end.bytesEstimated, -1);
    EXPECT_EQ(end.bytesTransferred, 500);
    EXPECT_EQ(files.read(BaseDir::Caches, "c.txt").value.size(), 500u);
}

TEST_F(HttpTest, NotFoundIsStillWrittenAndReportedWithItsStatus) {
    ASSERT_TRUE(files.write(BaseDir::Temporary, "x.png", "old").ok);
    NetworkEvent end;
    http.download(server.url("/missing"), "GET", BaseDir::Temporary, "x.png", {}, [&](const NetworkEvent& e) { end = e; });
    ASSERT_TRUE(pumpUntil([&] { return end.phase == "ended" && end.handle; }));
    // An answer with an error status is still a completed transfer: isError stays false, status
    // tells the 404, and the body replaces the old content of the file.
    EXPECT_FALSE(end.isError);
    EXPECT_EQ(end.status, 404);
    EXPECT_EQ(files.read(BaseDir::Temporary, "x.png").value, "not here");
}

TEST_F(HttpTest, RefusedConnectionGivesMinusOneAndLeavesNoFile) {
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/x";
    NetworkEvent answer, end;
    http.request(url, "POST", {}, [&](const NetworkEvent& e) { answer = e; });
    http.download(url, "GET", BaseDir::Temporary, "x.zip", {}, [&](const NetworkEvent& e) { end = e; });
    // A default NetworkEvent has an empty handle, so a filled one shows that an event has arrived.
    ASSERT_TRUE(pumpUntil([&] { return answer.handle && end.handle; }));
    for (const NetworkEvent* e : {&answer, &end}) {
        EXPECT_TRUE(e->isError);
        EXPECT_EQ(e->status, -1);
        EXPECT_EQ(e->phase, "ended");
        EXPECT_FALSE(e->errorMessage.empty());
    }
    EXPECT_TRUE(files.list(BaseDir::Temporary, "").value.empty());
}

TEST_F(HttpTest, RequestSendsMethodHeadersBodyAndReadsTheAnswer) {
    NetworkEvent answer;
    eng::RequestOptions o;
    o.headers = {{"X-Token", "t1"}, {"Content-Type", "text/plain"}};
    // A line break and bytes beyond ASCII in the body show that it is sent unchanged.
    o.body = std::string("a=1\r\nb=\xe4\xb8\x89", 9);
    http.request(server.url("/echo"), "POST", o, [&](const NetworkEvent& e) { answer = e; });
    ASSERT_TRUE(pumpUntil([&] { return answer.handle.id != 0; }));
    EXPECT_FALSE(answer.isError);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.response, "POST|t1|" + o.body);
    auto reply = std::find_if(answer.responseHeaders.begin(), answer.responseHeaders.end(),
                              [](auto& h) { return h.first == "X-Reply"; });
    ASSERT_NE(reply, answer.responseHeaders.end());
    EXPECT_EQ(reply->second, "yes");
}

TEST_F(HttpTest, CancelledRequestNeverCallsBack) {
    int calls = 0;
    auto h = http.request(server.url("/held"), "GET", {}, [&](const NetworkEvent&) { ++calls; });
    // Cancelling only after the handler has been reached makes sure that a request in progress is
    // stopped, not one still waiting to start.
    held.waitForArrival();
    EXPECT_TRUE(http.cancel(h));
    EXPECT_FALSE(http.cancel(h));
    // Lets the handler finish its answer, which the client must now ignore.
    held.open();
    // A later transfer's answer proves the worker has moved past the cancelled one.
    bool later = false;
    http.request(server.url("/echo"), "POST", {}, [&](const NetworkEvent&) { later = true; });
    ASSERT_TRUE(pumpUntil([&] { return later; }));
    // One more short wait and poll gives a stray event of the cancelled request a last chance to
    // show up.
    http.waitForEvents(std::chrono::milliseconds(100));
    http.poll();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.activeCount(), 0u);
}

TEST_F(HttpTest, CancelledDownloadStopsItsEventsAndLeavesNoFile) {
    std::vector<std::string> phases;
    // Declared before the call because the listener needs the handle; it is filled by the time
    // poll() runs the listener.
    eng::HttpHandle h;
    h = http.download(server.url("/trickle"), "GET", BaseDir::Temporary, "t.bin", {}, [&](const NetworkEvent& e) {
        phases.push_back(e.phase);
        if (e.phase == "progress") http.cancel(h);  // from inside its own listener
    });
    ASSERT_TRUE(pumpUntil([&] { return !phases.empty() && phases.back() == "progress"; }));
    // The remaining eight bytes are released only after the cancel, so they must cause neither
    // another event nor a file.
    held.open();
    bool later = false;
    http.request(server.url("/echo"), "POST", {}, [&](const NetworkEvent&) { later = true; });
    ASSERT_TRUE(pumpUntil([&] { return later; }));
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "progress"}));
    EXPECT_TRUE(files.list(BaseDir::Temporary, "").value.empty());
}

TEST_F(HttpTest, CancellingAnAnsweredRequestDoesNothing) {
    int calls = 0;
    auto h = http.request(server.url("/echo"), "POST", {}, [&](const NetworkEvent&) { ++calls; });
    ASSERT_TRUE(pumpUntil([&] { return calls == 1; }));
    // The handle stopped being active with its answer, and an empty handle was never active, so
    // both cancels return false.
    EXPECT_FALSE(http.cancel(h));
    EXPECT_FALSE(http.cancel(eng::HttpHandle{}));
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, TimeOutEndsAsAnErrorWithoutAnAnswer) {
    NetworkEvent answer;
    eng::RequestOptions o;
    // The gate stays closed during this test, so the answer cannot come and the limit of 200 ms on
    // the whole request has to end it.
    o.timeouts.totalMs = 200;
    http.request(server.url("/held"), "GET", o, [&](const NetworkEvent& e) { answer = e; });
    ASSERT_TRUE(pumpUntil([&] { return answer.handle.id != 0; }));
    EXPECT_TRUE(answer.isError);
    EXPECT_TRUE(answer.timedOut);
    EXPECT_EQ(answer.status, -1);
}

TEST_F(HttpTest, StalledDownloadEndsAsAnErrorAndLeavesNoFile) {
    std::vector<NetworkEvent> seen;
    eng::RequestOptions o;
    // The first eight bytes arrive and then nothing more, so this limit of one second applies to
    // the silence in mid-transfer. "began" has been heard by then, and the started file must be
    // removed.
    o.timeouts.stallMs = 1000;
    http.download(server.url("/trickle"), "GET", BaseDir::Temporary, "t.bin", o, [&](const NetworkEvent& e) { seen.push_back(e); });
    ASSERT_TRUE(pumpUntil([&] { return !seen.empty() && seen.back().phase == "ended"; }));
    EXPECT_EQ(seen.front().phase, "began");
    EXPECT_TRUE(seen.back().isError);
    EXPECT_TRUE(seen.back().timedOut);
    EXPECT_EQ(seen.back().status, -1);
    EXPECT_TRUE(files.list(BaseDir::Temporary, "").value.empty());
}

TEST_F(HttpTest, ThrowingListenerIsReportedAndOthersStillRun) {
    std::vector<std::string> reported;
    route.setListener([&](const eng::UnhandledError& e) { reported.push_back(e.message); return true; });
    bool second = false;
    http.request(server.url("/echo"), "POST", {}, [](const NetworkEvent&) { throw eng::ScriptError("boom"); });
    http.request(server.url("/echo"), "POST", {}, [&](const NetworkEvent&) { second = true; });
    // Waits for both outcomes because the order in which the two requests are answered is not
    // assumed.
    ASSERT_TRUE(pumpUntil([&] { return second && !reported.empty(); }));
    EXPECT_EQ(reported, std::vector<std::string>{"boom"});
}

TEST_F(HttpTest, UnsafeOrReadOnlyTargetsFailAtTheNextPoll) {
    std::vector<NetworkEvent> seen;
    auto keep = [&](const NetworkEvent& e) { seen.push_back(e); };
    // The three targets fail for different reasons: a name that climbs out of its root, the
    // resource folder, and a folder that does not exist and is not created on the way.
    http.download(server.url("/big"), "GET", BaseDir::Documents, "../escape.zip", {}, keep);
    http.download(server.url("/big"), "GET", BaseDir::Resource, "a.zip", {}, keep);
    http.download(server.url("/big"), "GET", BaseDir::Temporary, "no/such/folder.zip", {}, keep);
    EXPECT_TRUE(seen.empty());
    // Three events for three downloads, all "ended": a download refused this way has no "began"
    // before it.
    ASSERT_TRUE(pumpUntil([&] { return seen.size() == 3; }));
    for (auto& e : seen) {
        EXPECT_TRUE(e.isError);
        EXPECT_EQ(e.status, -1);
        EXPECT_EQ(e.phase, "ended");
    }
    // The documents root lies directly below tmp, so the name with two dots would have put the
    // file here.
    EXPECT_FALSE(fs::exists(tmp.path() / "escape.zip"));
}

TEST_F(HttpTest, OnlyWholeWebAddressesGoOutOthersFailAtTheNextPoll) {
    // "host/path" would otherwise wait on a name lookup of "zarto".
    const char* refused[] = {"zarto/pell_ridge/ads", "", "http://", "ftp://127.0.0.1/x", "local://a.png", " http://127.0.0.1/x"};
    std::vector<NetworkEvent> seen;
    auto keep = [&](const NetworkEvent& e) { seen.push_back(e); };
    for (const char* url : refused) {
        http.request(url, "GET", {}, keep);
        http.download(url, "GET", BaseDir::Temporary, "x.png", {}, keep);
    }
    EXPECT_TRUE(seen.empty());
    // Each address is tried once as a request and once as a download, so the six of them must give
    // twelve events.
    ASSERT_TRUE(pumpUntil([&] { return seen.size() == 2 * std::size(refused); }));
    for (auto& e : seen) {
        SCOPED_TRACE(e.url);
        EXPECT_TRUE(e.isError);
        EXPECT_EQ(e.status, -1);
        EXPECT_EQ(e.phase, "ended");
        EXPECT_NE(e.errorMessage.find("not an http or https address"), std::string::npos) << e.errorMessage;
    }
    EXPECT_TRUE(files.list(BaseDir::Temporary, "").value.empty());

    // The scheme in capitals is still the web.
    std::string upper = server.url("/missing");
    upper.replace(0, 4, "HTTP");
    NetworkEvent answer;
    http.request(upper, "GET", {}, [&](const NetworkEvent& e) { answer = e; });
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(answer.handle); }));
    EXPECT_FALSE(answer.isError) << answer.errorMessage;
    // A 404 can only come from the server, so the request with the capital scheme did go out.
    EXPECT_EQ(answer.status, 404);
}
