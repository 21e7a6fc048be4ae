/*
 * Runs the started app on a test host, gives errors to its error report, and checks what is posted
 * and what the player sees. One test throws inside a timer and reads the post from a local server
 * process, one swaps the poster for a vector, and the last two call onError in a stage scene while
 * the server delivers or refuses the stage archive. What the player sees is read from the native
 * list of open alerts, the popups on the display root and the exit request.
 */
#include "shell_fixture.h"

#include "engine/core/error_route.h"
#include "game/models/progress.h"
#include "game/views/stage_select/dl_popup.h"
#include "support/server_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using shelltest::Started;

namespace {

// Copies the matching records in the order the server lists them. The default in value() makes a
// record without a path a plain mismatch instead of an exception.
std::vector<nlohmann::json> reports(const test::ServerProcess& server) {
    std::vector<nlohmann::json> out;
    for (auto& r : server.requests())
        if (r.value("path", "").find("error_reports.php") != std::string::npos) out.push_back(r);
    return out;
}

}  // namespace

TEST(ErrorReport, AnErrorInATimerIsPostedWithItsSixFields) {
    test::ServerProcess server;
    test::TestHostOptions o;
    o.serverAddress = server.url();
    Started s(o);
    s.start();
    // The first scene comes up within 200 ms of the start, so after 400 ms currentScene is
    // "scenes.start". No scene came before it, hence the empty prevScene below.
    s.host.advance(400);
    s.host.engine().timers().after(10, [](const eng::TimerEvent&) { throw eng::ScriptError("boom in a timer"); });
    // The post travels to another process, so the test polls for it instead of advancing a fixed
    // time. It must be an ASSERT, because at(0) on the next line throws when the list is empty.
    ASSERT_TRUE(s.host.advanceUntil([&] { return !reports(server).empty(); }, 10000));
    auto fields = reports(server).at(0)["fields"];
    EXPECT_EQ(fields["message"], "boom in a timer");
    EXPECT_FALSE(fields["stackTrace"].get<std::string>().empty());
    EXPECT_EQ(fields["prevScene"], "");
    EXPECT_EQ(fields["currentScene"], "scenes.start");
    EXPECT_EQ(fields["appVersion"], "1.08");
    EXPECT_EQ(fields["platform"], "Linux");
    // Being reported does not make the error handled: it still counts, and counts once.
    EXPECT_EQ(s.host.engine().errors().unhandledCount(), 1u);
}

TEST(ErrorReport, PictureAndJsonErrorsInAStageSceneAreDamagedDownloads) {
    struct Case {
        const char* scene;
        const char* message;
        bool damaged;
    };
    // Both the scene and the message must fit. The third row has a stage scene but neither kind of
    // message, and the fourth has a picture error outside a stage; both are posted once like the
    // others, but raise no alert.
    const Case cases[] = {
        {"scenes.mario", "IMG_ERROR: images/stages/mario/x.png がロードできません", true},
        {"scenes.mario", "json.decode: bad", true},
        {"scenes.mario", "images/x.png is not in the positions file", false},
        {"scenes.stage_list", "IMG_ERROR: images/x.png がロードできません", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.message);
        test::TestHostOptions o;
        o.buildFlags.dlResources = false;  // the repair needs no download: restart at once
        Started s(o);
        auto& shell = s.start();
        std::vector<eng::Json> posted;
        // With the poster replaced, the number of posts can be checked right after onError, with
        // no time advanced and no server.
        shell.errorReport.setPoster([&](const std::string&, const eng::Json& f) { posted.push_back(f); });
        s.app().settings.urlBase = "http://127.0.0.1:9/zarto/pell_ridge/";
        // The stage scene is a probe under the stage's name, while the stage list keeps the app's
        // own scene.
        if (std::string(c.scene) != "scenes.stage_list") s.probe(c.scene);
        s.composer().gotoScene(c.scene);
        const bool handled = shell.errorReport.onError({c.message, "trace"});
        EXPECT_EQ(handled, c.damaged);
        EXPECT_EQ(posted.size(), 1u);
        const auto& alerts = s.host.platform().native().alerts().open();
        if (c.damaged) {
            ASSERT_EQ(alerts.size(), 2u);
            EXPECT_EQ(alerts[0].message, "画像のDLが正しく完了していないため再度DLします");
            EXPECT_EQ(alerts[1].message, "アプリを再起動してください");
            s.host.platform().native().alerts().press(1);
            EXPECT_TRUE(s.host.platform().native().exitRequested());
        } else {
            EXPECT_TRUE(alerts.empty());
        }
    }
}

namespace {

// The download popups lying on the display root.
std::vector<eng::Group*> dlPopups(eng::Engine& e) {
    std::vector<eng::Group*> out;
    for (auto* c : e.root()->children())
        if (auto* g = dynamic_cast<eng::Group*>(c); g && g->alive() && g->name == "DlPopup") out.push_back(g);
    return out;
}

int requestsFor(const test::ServerProcess& server, const std::string& part) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& r : server.requests()) n += r.value("path", "").find(part) != std::string::npos;
    return n;
}

std::vector<std::string> alertMessages(test::TestHost& host) {
    std::vector<std::string> out;
    // Alerts already pressed away are not in the open list, so the result shows what still stands,
    // in order.
    for (const auto& a : host.platform().native().alerts().open()) out.push_back(a.message);
    return out;
}

constexpr const char* kRetry = "画像のDLが正しく完了していないため再度DLします";
constexpr const char* kRestart = "アプリを再起動してください";
// Used in two ways: as the part of a request path to count, and joined to "zarto/pell_ridge/" as
// the full path whose answer is set to fail.
constexpr const char* kImages = "resources/prod/1/images/stages/mario.zip";

// A started app on the local server, in the stage scene of "mario" (whose archives it serves).
struct InStage {
    explicit InStage(test::ServerProcess& server) : s(withServer(server)) {
        s.start();
        s.probe("scenes.mario");
        // The start-up makes its own change to "scenes.start". That has to be over before the jump
        // to the stage, or it could land afterwards and take the app out of it.
        s.host.advance(400);
        s.composer().gotoScene("scenes.mario");
        s.host.advance(20);
    }
    static test::TestHostOptions withServer(test::ServerProcess& server) {
        test::TestHostOptions o;
        o.serverAddress = server.url();
        return o;
    }
    game::Stage& mario() { return *s.app().progress().stages().findById("mario"); }
    bool onError(const char* message) { return s.app().shell().errorReport.onError({message, "trace"}); }
    Started s;
};

} // namespace

TEST(ErrorReport, ADamagedStageIsFetchedAgainUnderItsPopupThenARestartIsAsked) {
    test::ServerProcess server;
    InStage w(server);
    // The stage must start out not downloaded, or the wait for isDownloaded() below would prove
    // nothing.
    ASSERT_FALSE(w.mario().isDownloaded());
    EXPECT_TRUE(w.onError("IMG_ERROR: images/stages/mario/door.png がロードできません"));
    // The flag is optional; unset counts as not downloading.
    EXPECT_TRUE(w.mario().isDownloading.value_or(false));
    EXPECT_EQ(alertMessages(w.s.host), std::vector<std::string>{kRetry});
    ASSERT_EQ(dlPopups(w.s.host.engine()).size(), 1u);
    EXPECT_TRUE(dlPopups(w.s.host.engine())[0]->isVisible);  // on the progress view

    // A second one while the download runs: the alert, a further popup and report, no new download.
    EXPECT_TRUE(w.onError("json.decode: unexpected end of data"));
    EXPECT_EQ(alertMessages(w.s.host), (std::vector<std::string>{kRetry, kRetry}));
    EXPECT_EQ(dlPopups(w.s.host.engine()).size(), 2u);

    // The end of the download and the arrival of the two reports are independent, so the wait
    // covers both.
    ASSERT_TRUE(w.s.host.advanceUntil([&] { return w.mario().isDownloaded() && reports(server).size() == 2; }, 60000));
    w.s.host.advance(50);
    // Two errors but one archive request: the second error joined the running download.
    EXPECT_EQ(requestsFor(server, kImages), 1);
    EXPECT_TRUE(dlPopups(w.s.host.engine()).empty());
    // Each error brings its own pair of alerts. Both retry alerts opened before the download
    // ended, so both restart alerts follow them.
    EXPECT_EQ(alertMessages(w.s.host), (std::vector<std::string>{kRetry, kRetry, kRestart, kRestart}));
    // The two reports are separate posts, so the server may log them in either order.
    std::vector<std::string> messages;
    for (auto& r : reports(server)) messages.push_back(r["fields"].value("message", ""));
    EXPECT_THAT(messages, ::testing::Contains("json.decode: unexpected end of data"));
    EXPECT_THAT(messages, ::testing::Contains(::testing::HasSubstr("IMG_ERROR")));
    EXPECT_EQ(w.s.composer().currentSceneName(), "scenes.mario");
    EXPECT_FALSE(w.s.host.platform().native().exitRequested());
    // One press is enough to ask for the exit, though other alerts are still open.
    w.s.host.platform().native().alerts().press(1);
    EXPECT_TRUE(w.s.host.platform().native().exitRequested());
}

TEST(ErrorReport, AFailedRepairSaysSoAndLeavesThePlayerInTheStage) {
    test::ServerProcess server;
    // Set before the app starts, so the download meets status 500 at its first request.
    server.setMeta(std::string("zarto/pell_ridge/") + kImages, {{"status", 500}});
    InStage w(server);
    EXPECT_TRUE(w.onError("IMG_ERROR: images/stages/mario/door.png がロードできません"));
    // Reads the open alerts afresh on each call, as advanceUntil asks again while time moves on.
    const auto failed = [&] {
        auto m = alertMessages(w.s.host);
        return std::find(m.begin(), m.end(), game::DlPopup::kFailureMessage) != m.end();
    };
    ASSERT_TRUE(w.s.host.advanceUntil(failed, 60000));
    w.s.host.platform().native().alerts().press(1);  // the failure alert is on top
    w.s.host.advance(50);
    EXPECT_TRUE(dlPopups(w.s.host.engine()).empty());
    // Just the first alert is left: a failed repair asks for no restart, so no exit is requested
    // either.
    EXPECT_EQ(alertMessages(w.s.host), std::vector<std::string>{kRetry});
    EXPECT_FALSE(w.s.host.platform().native().exitRequested());
    EXPECT_EQ(w.s.composer().currentSceneName(), "scenes.mario");
}
