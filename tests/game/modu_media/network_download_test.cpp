/*
 * Tests a download whose failure opens an error window with a reload button, against a local
 * server that can be told to fail first. A test sets the number of failures, starts the download,
 * and waits until the listener, the window count or the server's hit count shows how it went.
 */
#include "game/modu/network_download.h"

#include "engine/host/display_query.h"
#include "game/app.h"
#include "media_fixture.h"
#include "support/loopback_server.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using eng::BaseDir;

class NetworkDownloadTest : public ::testing::Test {
protected:
    NetworkDownloadTest() {
        for (const char* name : {"Back.png", "ReloadBtn.png", "ReloadBtnPushed.png"})
            host.writeResource(std::string("images/connectError/") + name, media_test::pngBytes(240, 80));
        server.server.Get("/pic.png", [this](const httplib::Request&, httplib::Response& res) {
            // With failures at 2, requests 1 and 2 get a 503 and request 3 gets the picture.
            if (++hits <= failures) {
                res.status = 503;
                return;
            }
            res.set_content("picture", "image/png");
        });
        server.start();
    }
    void download() {
        game::networkDownload(server.url("/pic.png"), "GET", [this](const eng::NetworkEvent&) { ++heard; }, {},
                              "pic.png", BaseDir::Temporary);
    }
    // A window is recognised by its Back.png, so the number of those pictures on view is the
    // number of windows open.
    int windows() {
        int n = 0;
        for (const auto& v : eng::visibleObjects(*host.engine().root()))
            n += eng::picturePath(*v.object).ends_with("connectError/Back.png");
        return n;
    }

    test::TestHost host;
    test::LoopbackServer server;
    // Atomic because the server counts requests on its own thread while the test reads the number.
    std::atomic<int> hits{0};
    int failures = 0, heard = 0;
};

TEST_F(NetworkDownloadTest, AnAnswerOf200GoesToTheListener) {
    download();
    ASSERT_TRUE(host.advanceUntil([&] { return heard == 1; }, 5000));
    EXPECT_EQ(host.files().read(BaseDir::Temporary, "pic.png").value, "picture");
    EXPECT_EQ(windows(), 0);
}

// Each failure replaces the window; its reload button fades it out and tries again.
TEST_F(NetworkDownloadTest, AFailureOpensOneErrorWindowWhoseReloadTriesAgain) {
    failures = 2;
    download();
    ASSERT_TRUE(host.advanceUntil([&] { return windows() == 1; }, 5000));
    download();
    ASSERT_TRUE(host.advanceUntil([&] { return hits == 2; }, 5000));
    // A hit is counted when the request arrives, before its answer is handled, so the new window
    // needs this extra time to replace the first.
    host.advance(200);
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(heard, 0);
    ASSERT_TRUE(host.tapPicture("connectError/ReloadBtn.png"));
    ASSERT_TRUE(host.advanceUntil([&] { return heard == 1; }, 5000));
    host.advance(200);
    EXPECT_EQ(windows(), 0);
    EXPECT_EQ(hits, 3);
}

TEST_F(NetworkDownloadTest, NoConnectionOpensTheWindowToo) {
    game::networkDownload(test::LoopbackServer::closedUrl("/pic.png"), "GET", [this](const eng::NetworkEvent&) { ++heard; },
                          {}, "pic.png", BaseDir::Temporary);
    ASSERT_TRUE(host.advanceUntil([&] { return windows() == 1; }, 5000));
    EXPECT_EQ(heard, 0);
}

} // namespace
