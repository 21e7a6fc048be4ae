// The headless host lets no frame pass while work is under way: an extraction's result, a
// server's answer and a download's end come at the first frame's poll step however long the
// workers take in real time, so a run lands them on the same virtual frame on a busy machine as
// on an idle one. A hold the server says it makes passes in virtual time instead.
#include "engine/host/host_fixture.h"
#include "engine/io/zip_writer.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Thousands of small files: far more real time to unpack than a frame's wait for network work.
void writeManyFiles(const std::filesystem::path& archive, int count) {
    eng::ZipWriter zip(archive);
    for (int i = 0; i < count; ++i) ASSERT_TRUE(zip.addFile("a1/f" + std::to_string(i) + ".txt", "x").ok);
    ASSERT_TRUE(zip.close().ok);
}

TEST(HeadlessWork, AnExtractionLongerThanAFrameStillArrivesAtTheNextFrame) {
    host_test::Headless h;
    const auto tmp = h.host->platform().files().root(eng::BaseDir::Temporary);
    std::filesystem::create_directories(tmp);
    writeManyFiles(tmp / "big.zip", 6000);
    std::optional<eng::UnzipEvent> got;
    h.host->platform().unzipper().extract(eng::BaseDir::Temporary, "big.zip", eng::BaseDir::Temporary, "out",
                                          {"a1/"}, [&](const eng::UnzipEvent& e) { got = e; });
    const auto before = h.engine().frame();
    h.host->frame();
    EXPECT_EQ(h.engine().frame(), before + 1);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->isError) << got->message;
    EXPECT_EQ(got->files, 6000u);
    EXPECT_TRUE(std::filesystem::exists(tmp / "out" / "a1" / "f5999.txt"));
}

using namespace std::chrono_literals;

// Answers "/fast" at once, "/slow" after a pause, "/parts" as a body in four parts with pauses between them
// (pauses it says nothing of); "/held" says in its headers that it holds its body
// 1.5 s and "/stalled" that it holds all but its first 100 bytes 1.5 s, as the local server's
// delay and stall do.
struct PausingServer {
    test::LoopbackServer s;
    PausingServer() {
        s.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(120ms);
            res.set_content("slow", "text/plain");
        });
        s.server.Get("/parts", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(4000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(60ms);
                const std::string part(1000, static_cast<char>('a' + offset / 1000));
                return sink.write(part.data(), part.size());
            });
        });
        s.server.Get("/fast", [](const httplib::Request&, httplib::Response& res) { res.set_content("fast", "text/plain"); });
        s.server.Get("/held", [](const httplib::Request&, httplib::Response& res) { holding(res, 0); });
        s.server.Get("/stalled", [](const httplib::Request&, httplib::Response& res) { holding(res, 100); });
        s.start();
    }
    static void holding(httplib::Response& res, std::size_t after) {
        res.set_header("X-Hold-After-Bytes", std::to_string(after));
        res.set_header("X-Hold-Ms", "1500");
        res.set_content_provider(1000, "application/octet-stream", [after](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset == after) std::this_thread::sleep_for(1500ms);
            const std::string part(100, 'x');
            return sink.write(part.data(), part.size());
        });
    }
};

struct Heard {
    std::vector<eng::NetworkEvent> events;
    std::vector<eng::Micros> at;  // the virtual time each was heard
    bool ended() const { return !events.empty() && events.back().phase == "ended"; }
};

eng::Http::Listener keepIn(Heard& heard, const eng::Clock& clock) {
    return [&heard, &clock](const eng::NetworkEvent& e) {
        heard.events.push_back(e);
        heard.at.push_back(clock.now());
    };
}

TEST(HeadlessWork, AnAnswerOrADownloadSlowerThanAFrameStillArrivesAtTheNextFrame) {
    PausingServer server;
    for (const char* path : {"/slow", "/parts"}) {
        SCOPED_TRACE(path);
        host_test::Headless h;
        std::filesystem::create_directories(h.host->platform().files().root(eng::BaseDir::Temporary));
        Heard heard;
        auto& http = h.host->platform().http();
        auto keep = keepIn(heard, h.host->platform().clock());
        if (std::string(path) == "/slow") http.request(server.s.url(path), "GET", {}, keep);
        else http.download(server.s.url(path), "GET", eng::BaseDir::Temporary, "parts.bin", {}, keep);
        h.host->frame();
        ASSERT_TRUE(heard.ended());
        EXPECT_FALSE(heard.events.back().isError) << heard.events.back().errorMessage;
        EXPECT_EQ(heard.events.back().status, 200);
    }
}

// The frames run through the hold in virtual time, and what comes after it is heard on the
// first frame at or after the hold's end, counted from the frame that heard the headers, however
// long the answer takes in real time.
TEST(HeadlessWork, AHoldTheServerSaysOfPassesInVirtualTime) {
    PausingServer server;
    for (const char* path : {"/held", "/stalled"}) {
        SCOPED_TRACE(path);
        host_test::Headless h;
        std::filesystem::create_directories(h.host->platform().files().root(eng::BaseDir::Temporary));
        Heard heard;
        const eng::Clock& clock = h.host->platform().clock();
        h.host->platform().http().download(server.s.url(path), "GET", eng::BaseDir::Temporary, "held.bin", {},
                                           keepIn(heard, clock));
        h.host->frame();
        const eng::Micros holdFrom = clock.now();
        const bool stalled = std::string(path) == "/stalled";
        // The stalled body's first bytes come before the hold, heard at once.
        ASSERT_EQ(heard.events.size(), stalled ? 2u : 0u);
        if (stalled) {
            EXPECT_EQ(heard.events.back().bytesTransferred, 100);
        }
        h.host->advance(1400);
        EXPECT_FALSE(heard.ended()) << "heard inside the hold";
        while (!heard.ended()) h.host->frame();
        EXPECT_FALSE(heard.events.back().isError) << heard.events.back().errorMessage;
        EXPECT_EQ(heard.events.back().bytesTransferred, 1000);
        EXPECT_GE(heard.at.back() - holdFrom, 1500 * eng::kMicrosPerMilli);
        EXPECT_LT(heard.at.back() - holdFrom, 1500 * eng::kMicrosPerMilli + eng::frameStart(1));
    }
}

// A transfer's own time-out ends a hold early: the server holds 1.5 s, the request gives up
// after 300 ms without data, and the failure is heard 300 ms into the hold.
TEST(HeadlessWork, AHoldEndsWithTheTransfersOwnTimeOut) {
    PausingServer server;
    host_test::Headless h;
    Heard heard;
    const eng::Clock& clock = h.host->platform().clock();
    eng::RequestOptions o;
    o.timeouts.stallMs = 300;
    h.host->platform().http().request(server.s.url("/held"), "GET", o, keepIn(heard, clock));
    h.host->frame();
    const eng::Micros holdFrom = clock.now();
    while (!heard.ended()) h.host->frame();
    EXPECT_TRUE(heard.events.back().isError);
    EXPECT_TRUE(heard.events.back().timedOut);
    EXPECT_GE(heard.at.back() - holdFrom, 300 * eng::kMicrosPerMilli);
    EXPECT_LT(heard.at.back() - holdFrom, 300 * eng::kMicrosPerMilli + eng::frameStart(1));
}

// Work asked for during a frame is heard on the next frame even when it is done before that
// frame's poll step, as on an idle machine it can be.
TEST(HeadlessWork, WorkAskedForDuringAFrameIsHeardOnTheNextOneHoweverFastItWas) {
    PausingServer server;
    host_test::Headless h;
    const auto tmp = h.host->platform().files().root(eng::BaseDir::Temporary);
    std::filesystem::create_directories(tmp);
    writeManyFiles(tmp / "small.zip", 1);
    std::optional<std::int64_t> askedOn, answeredOn, unpackedOn;
    auto& engine = h.engine();
    auto& platform = h.host->platform();
    auto listener = engine.addFrameListener([&](const eng::FrameEvent& e) {
        if (askedOn) return;
        askedOn = e.frame;
        platform.http().request(server.s.url("/fast"), "GET", {}, [&](const eng::NetworkEvent&) { answeredOn = engine.frame(); });
        platform.unzipper().extract(eng::BaseDir::Temporary, "small.zip", eng::BaseDir::Temporary, "out", {"a1/"},
                                    [&](const eng::UnzipEvent&) { unpackedOn = engine.frame(); });
        std::this_thread::sleep_for(200ms);  // both are done before this frame's poll step
    });
    h.host->advance(100);
    engine.removeFrameListener(listener);
    ASSERT_TRUE(askedOn && answeredOn && unpackedOn);
    EXPECT_EQ(*answeredOn, *askedOn + 1);
    EXPECT_EQ(*unpackedOn, *askedOn + 1);
}

} // namespace
