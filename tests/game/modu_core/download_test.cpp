/*
 * Runs the download helpers against a loopback HTTP server and checks when the action runs, which
 * file is left and how many requests were made. The action runs at once for a file already present
 * or an address that is not fetched, after the reply otherwise, and not at all after a transport
 * error or a cancel. Replies reach the test only while it advances the host.
 */
#include "game/modu/download.h"
#include "support/loopback_server.h"
#include "modu_fixture.h"

#include <atomic>

namespace {

using modu_test::ModuTest;
using eng::BaseDir;

class DownloadTest : public ModuTest {
protected:
    // Routes are registered before the server starts, so the first request already finds them.
    DownloadTest() {
        server.server.Get("/movies/ok.mp4", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("movie bytes", "video/mp4");
        });
        server.server.Get("/movies/missing.mp4", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 404;
            res.set_content("not found", "text/plain");
        });
        server.start();
    }
    bool present(const std::string& name, BaseDir d = BaseDir::Temporary) { return host.files().exists(d, name); }

    test::LoopbackServer server;
    // Atomic because the handlers run on the server's threads while the test reads the count.
    std::atomic<int> hits{0};
};

TEST_F(DownloadTest, FetchesOnceThenFindsTheFile) {
    int actions = 0;
    game::checkDownload(server.url("/movies/ok.mp4"), [&] { ++actions; });
    ASSERT_TRUE(host.advanceUntil([&] { return actions == 1; }, 5000));
    EXPECT_EQ(host.files().read(BaseDir::Temporary, "ok.mp4").value, "movie bytes");
    auto cancel = game::checkDownload(server.url("/movies/ok.mp4"), [&] { ++actions; });
    EXPECT_EQ(actions, 2);  // at once, no download
    cancel();               // nothing to cancel
    // The second call was served from the stored file, so the server saw one request.
    EXPECT_EQ(hits, 1);
}

TEST_F(DownloadTest, A404LeavesNoFileAndStillRunsTheAction) {
    bool ran = false;
    game::checkDownload(server.url("/movies/missing.mp4"), [&] { ran = true; });
    ASSERT_TRUE(host.advanceUntil([&] { return ran; }, 5000));
    EXPECT_FALSE(present("missing.mp4"));
}

TEST_F(DownloadTest, OtherAddressesRunTheActionAtOnce) {
    // Not fetched: an https address, a local one, and an http one with no file name.
    for (std::string url : {"https://127.0.0.1:9/a.png", "local://a.png", "http://127.0.0.1:9/"}) {
        bool ran = false;
        game::checkDownload(url, [&] { ran = true; });
        EXPECT_TRUE(ran) << url;
    }
    host.advance(500);
    EXPECT_EQ(hits, 0);
}

TEST_F(DownloadTest, ATransportErrorRunsNothingAndCancelStopsTheDownload) {
    const std::string url = test::LoopbackServer::closedUrl("/gone.png");
    bool ran = false;
    game::checkDownload(url, [&] { ran = true; });
    host.advance(2000);
    EXPECT_FALSE(ran);

    auto cancel = game::checkDownload(server.url("/movies/ok.mp4"), [&] { ran = true; }, BaseDir::Caches);
    cancel();
    // Gives a download that survived the cancel time to finish and set the flag.
    host.advance(1000);
    EXPECT_FALSE(ran);
}

TEST_F(DownloadTest, CheckDownload2FetchesIntoASubFolderOncePerAddress) {
    // The sub-folder is created before anything is fetched into it.
    ASSERT_TRUE(host.files().makeFolder(BaseDir::Documents, "movie").ok);
    int actions = 0;
    const std::string url = server.url("/movies/ok.mp4");
    game::checkDownload2(url, [&] { ++actions; }, "movie");
    game::checkDownload2(url, [&] { ++actions; }, "movie");  // waits for the first
    // One reply has to run both waiting actions, while the server counts a single request.
    ASSERT_TRUE(host.advanceUntil([&] { return actions == 2; }, 5000));
    EXPECT_TRUE(present("movie/ok.mp4", BaseDir::Documents));
    EXPECT_TRUE(game::isDownlaodFile("movie/ok.mp4"));
    EXPECT_EQ(hits, 1);
}

} // namespace
