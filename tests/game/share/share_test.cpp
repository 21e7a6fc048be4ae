// Composition from the share texts, Twitter and LINE over the recorded native side, the return
// from LINE on the virtual clock, and the movie downloads of init.
#include "game/modu/url_encoding.h"
#include "game/plugin/share/share.h"
#include "game/plugin/share/share_compose.h"
#include "tests/support/server_process.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

// The type doubles as the key into the share texts: a record stored under "result" is the one
// applied to these options.
game::ShareOptions resultOptions() {
    game::ShareOptions o;
    o.type = "result";
    o.message = "こんちは！";
    o.url = "http://127.0.0.1/zarto/pell_ridge/store.php";
    o.image = eng::ShareImage{"images/stages/clear/sns/1-1.jpg", eng::BaseDir::Resource};
    o.service = "twitter";
    return o;
}

// Holds one app with its share object and records what the listener hears. The share object reads
// texts through a callback, so a test can assign them after construction. That callback and the
// listener both capture this, so the object has to stay where it was built. The host is declared
// before share, which needs its app, and outlives it.
struct Sharing {
    test::TestHost host;
    eng::Json texts;
    game::Share share{host.app(), [this] { return texts; }};
    std::vector<std::string> heard;  // the listener's events ("-" for a call without event)
    game::ShareOptions options = resultOptions();

    Sharing() {
        // A null event is recorded as "-" and an event without an action as "?", which keeps the
        // two cases apart in the expected lists.
        options.listener = [this](const eng::Event* e) { heard.push_back(e ? e->data.value("action", "?") : "-"); };
        host.advance(20);  // the analytics service starts
    }
    eng::Native& native() { return host.platform().native(); }
    // Joins type and page of each "share" event, giving for example "twitter result". Events with
    // other names or without parameters are passed over.
    std::vector<std::string> loggedShares() {
        std::vector<std::string> out;
        for (const auto& e : host.app().sdks.analytics.events())
            if (e.name == "share" && e.params) out.push_back(e.params->at("type") + " " + e.params->at("page"));
        return out;
    }
};

} // namespace

TEST(ShareCompose, EachKindOfShareText) {
    const eng::ShareImage picture{"images/stages/clear/sns/1-1.jpg", eng::BaseDir::Resource};
    const eng::ShareImage movie{"clip.mp4", eng::BaseDir::Temporary};
    struct Case {
        const char* record;
        const char* message;
        const char* url;
        std::optional<eng::ShareImage> image;
    };
    const Case cases[] = {
        {"null", "こんちは！", "http://a/store.php", picture},
        {R"({"comment": "今日も脱出"})", "今日も脱出", "http://a/store.php", picture},
        {R"({"comment": ["x", "y"]})", "こんちは！", "http://a/store.php", picture},  // no random
        {R"({"comment": [], "random": true})", "こんちは！", "http://a/store.php", picture},
        {R"({"url": "http://b/page"})", "こんちは！", "http://b/page", picture},
        {R"({"video": "http://v/1"})", "こんちは！\n\nhttp://v/1", "http://a/store.php", std::nullopt},
        {R"({"videos": "#動画"})", "こんちは！\n\n#動画", "http://a/store.php", picture},
        {R"({"movie": "http://m/dir/clip.mp4"})", "こんちは！", "http://a/store.php", movie},
        {R"({"video": "http://v/1", "movie": "http://m/clip.mp4"})", "こんちは！\n\nhttp://v/1", "http://a/store.php",
         movie},
    };
    // The seed has no effect on the expected values, since the only random record here has an
    // empty list.
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        game::ShareOptions o;
        o.message = "こんちは！";
        o.url = "http://a/store.php";
        o.image = picture;
        auto out = game::composeShare(o, eng::Json::parse(c.record), rng);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(out.url, c.url);
        ASSERT_EQ(out.image.has_value(), c.image.has_value());
        // Both sides agree on having an image by now, so the fields are compared only where there
        // is one to read.
        if (c.image) {
            EXPECT_EQ(out.image->filename, c.image->filename);
            EXPECT_EQ(out.image->dir, c.image->dir);
        }
        EXPECT_EQ(o.message, "こんちは！");  // the caller's options stay
    }
}

TEST(ShareCompose, ARandomCommentListPicksEveryEntryAnew) {
    auto record = eng::Json::parse(R"({"comment": ["a", "b", "c"], "random": true})");
    std::mt19937 rng(1);
    std::set<std::string> seen;
    // One generator runs through all 200 calls, which lets the picks differ; a new one seeded with
    // 1 for each call would repeat its first pick. If the picks are even, the chance of missing an
    // entry in 200 draws is negligible, and the fixed seed makes the run repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(game::composeShare({}, record, rng).message);
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

// Shares twice with the same options object to show that the id goes into the posted address only.
// Were it written back to the options, the second address would carry two ids and no longer fit
// the pattern.
TEST(ShareTwitter, EachShareGetsOneFreshIdAndTheOptionsStay) {
    Sharing s;
    s.native().setCanOpenScheme("twitter", true);
    s.texts = {{"result", {{"comment", "脱出した！"}}}};
    const auto before = s.options.url;
    std::vector<std::string> urls;
    for (int i = 0; i < 2; ++i) {
        s.share.twitter(s.options);
        auto* open = s.native().share().open();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->service, "twitter");
        EXPECT_EQ(open->message, "脱出した！");
        ASSERT_EQ(open->urls.size(), 1u);
        urls.push_back(open->urls[0]);
        ASSERT_EQ(open->images.size(), 1u);
        EXPECT_EQ(open->images[0].filename, "images/stages/clear/sns/1-1.jpg");
        // The answer reaches the listener as its action, which is where the two "sent" entries
        // below come from.
        ASSERT_TRUE(s.native().share().answer("sent"));
    }
    // The whole address has to match: the plain link, then one "?s=" and exactly three lower-case
    // letters or digits.
    const std::regex shape("http://127\\.0\\.0\\.1/zarto/pell_ridge/store\\.php\\?s=[a-z0-9]{3}");
    for (const auto& u : urls) EXPECT_TRUE(std::regex_match(u, shape)) << u;
    EXPECT_EQ(s.options.url, before);
    EXPECT_EQ(s.options.message, "こんちは！");
    EXPECT_EQ(s.heard, (std::vector<std::string>{"sent", "sent"}));
    EXPECT_EQ(s.loggedShares(), (std::vector<std::string>{"twitter result", "twitter result"}));
}

// An image of false in the record outranks both the options' picture and the movie, but the video
// link still goes into the message.
TEST(ShareTwitter, ARecordWithImageSharesNoAttachmentEvenWithAMovie) {
    Sharing s;
    s.native().setCanOpenScheme("twitter", true);
    s.texts = {{"result", {{"video", "http://v/1"}, {"movie", "http://m/clip.mp4"}, {"image", false}}}};
    s.share.twitter(s.options);
    auto* open = s.native().share().open();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->message, "こんちは！\n\nhttp://v/1");
    EXPECT_TRUE(open->images.empty());
}

// The alert takes the place of the share: no popup is shown and no share event is logged.
TEST(ShareTwitter, NotLoggedInShowsTheAlertAndPostsNothing) {
    Sharing s;  // the "twitter" scheme cannot be opened
    s.share.twitter(s.options);
    EXPECT_EQ(s.native().share().shownCount(), 0);
    auto* alert = s.native().alerts().top();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "SNSシェア");
    EXPECT_EQ(alert->message, "Twitterにログインしていません");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(s.loggedShares().empty());
}

// The Twitter share runs first with the same options, so an id left behind in them would show up
// in the LINE address.
TEST(ShareLine, OpensTheMessageAndThePlainLinkAfterATwitterShare) {
    Sharing s;
    s.native().setCanOpenScheme("twitter", true);
    s.native().setCanOpenScheme("line", true);
    s.share.twitter(s.options);
    s.share.line(s.options);
    ASSERT_EQ(s.native().openedURLs().size(), 1u);
    const auto& address = s.native().openedURLs()[0];
    // The three bytes are the UTF-8 form of the ideographic space that separates message and link.
    // The text is encoded as a whole, so the space appears as "%E3%80%80" and the link's "://" as
    // "%3A%2F%2F".
    EXPECT_EQ(address, "line://msg/text/" +
                           *game::url_encode(std::string("こんちは！") + "\xE3\x80\x80" + resultOptions().url));
    EXPECT_NE(address.find("%E3%80%80http%3A%2F%2F127"), std::string::npos);
    // "%3Fs%3D" is the encoded "?s=", so its absence shows that the link carries no id.
    EXPECT_EQ(address.find("%3Fs%3D"), std::string::npos);
    EXPECT_TRUE(s.share.lineShareAwaited());
    EXPECT_EQ(s.loggedShares(), (std::vector<std::string>{"twitter result", "line result"}));
}

TEST(ShareLine, NotInstalledShowsTheAlertAndOpensNothing) {
    Sharing s;
    s.share.line(s.options);
    EXPECT_TRUE(s.native().openedURLs().empty());
    ASSERT_NE(s.native().alerts().top(), nullptr);
    EXPECT_EQ(s.native().alerts().top()->title, "SNSシェア");
    EXPECT_EQ(s.native().alerts().top()->message, "LINEがインストールされていません");
    EXPECT_TRUE(s.loggedShares().empty());
    EXPECT_FALSE(s.share.lineShareAwaited());
}

// The limit is exclusive: an absence of 10000 ms is not a sent share, one of 11000 ms is. Once it
// has counted, the share is no longer awaited, so later returns raise nothing; an uncounted one
// stays awaited.
TEST(ShareLine, AReturnAfterMoreThanTenSecondsCountsAsSentOnce) {
    struct Case {
        double awayMs;
        bool sent;
    };
    for (const Case c : {Case{10000, false}, Case{11000, true}}) {
        SCOPED_TRACE(c.awayMs);
        Sharing s;
        s.native().setCanOpenScheme("line", true);
        auto away = [&](double ms) {
            s.host.engine().input().pushSystem("applicationSuspend");
            s.host.advance(ms);
            s.host.engine().input().pushSystem("applicationResume");
            s.host.advance(20);  // the next frame hears it
        };
        s.share.line(s.options);
        away(c.awayMs);
        EXPECT_EQ(s.heard, c.sent ? std::vector<std::string>{"sent"} : std::vector<std::string>{});
        EXPECT_EQ(s.share.lineShareAwaited(), !c.sent);
        // These two absences end about 1060 ms after the first resume, inside the two seconds of
        // watching that follow it. At 500 ms each they are also too short to count in the case
        // that is still awaited.
        away(500);  // still watching, but nothing is raised twice
        away(500);
        EXPECT_EQ(s.heard.size(), c.sent ? 1u : 0u);
    }
}

// The two seconds run from the resume: at 1900 ms the watch is still on, at 2100 ms it is over.
TEST(ShareLine, WatchingEndsTwoSecondsAfterAResumeAndTheNextShareStartsItAgain) {
    Sharing s;
    s.native().setCanOpenScheme("line", true);
    s.share.line(s.options);
    EXPECT_TRUE(s.share.watching());
    s.host.engine().input().pushSystem("applicationResume");
    s.host.advance(1900);
    EXPECT_TRUE(s.share.watching());
    s.host.advance(200);
    EXPECT_FALSE(s.share.watching());
    // Not watching: a long absence is not heard.
    s.host.engine().input().pushSystem("applicationSuspend");
    // Twelve seconds would be enough to count as sent, so the silence comes from the ended watch
    // and not from a short absence.
    s.host.advance(12000);
    s.host.engine().input().pushSystem("applicationResume");
    s.host.advance(20);
    EXPECT_TRUE(s.heard.empty());
    s.share.line(s.options);
    EXPECT_TRUE(s.share.watching());
}

// Both schemes can be opened here, so the outcome is due to the simulator flag and not to a
// missing app. Each service makes one call with a null event, recorded as "-".
TEST(ShareInSimulator, TheListenerIsCalledOnceWithoutEvent) {
    Sharing s;
    s.host.platform().info().isSimulator = true;
    s.native().setCanOpenScheme("twitter", true);
    s.native().setCanOpenScheme("line", true);
    s.share.twitter(s.options);
    s.share.line(s.options);
    EXPECT_EQ(s.heard, (std::vector<std::string>{"-", "-"}));
}

// Three records cover the choices of init: a movie on the local server, one with an https address,
// and a record without a movie. The file is stored in the temporary folder under the last segment
// of its address.
TEST(ShareInit, DownloadsOnlyPlainHttpMovies) {
    test::ServerProcess server;
    Sharing s;
    s.texts = {{"result", {{"movie", server.url() + "zarto/pell_ridge/twitter.php"}}},
               {"end_card", {{"movie", "https://127.0.0.1:1/zarto/pell_ridge/line.php"}}},
               {"end_roll", {{"comment", "no movie"}}}};
    s.share.init();
    ASSERT_TRUE(s.host.advanceUntil([&] { return s.host.files().exists(eng::BaseDir::Temporary, "twitter.php"); },
                                    10000));
    // Gives any other download some time to appear before its absence is checked.
    s.host.advance(200);
    EXPECT_FALSE(s.host.files().exists(eng::BaseDir::Temporary, "line.php"));
    int asked = 0;
    // Adds one for each request whose path contains the name; a request without a path reads as an
    // empty string and adds nothing.
    for (const auto& r : server.requests()) asked += r.value("path", "").find("line.php") != std::string::npos;
    EXPECT_EQ(asked, 0);
    // The next share of that kind attaches the downloaded movie.
    s.native().setCanOpenScheme("twitter", true);
    // Composition names the attachment by the same last segment that init used for the file, so
    // the share points at what was downloaded.
    s.share.twitter(s.options);
    ASSERT_EQ(s.native().share().open()->images.size(), 1u);
    EXPECT_EQ(s.native().share().open()->images[0].filename, "twitter.php");
    EXPECT_EQ(s.native().share().open()->images[0].dir, eng::BaseDir::Temporary);
}
