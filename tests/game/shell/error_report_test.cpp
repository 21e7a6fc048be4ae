#include "shell_fixture.h"

#include "engine/core/error_route.h"
#include "game/models/progress.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

using shelltest::Started;

namespace {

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
    s.host.advance(400);
    s.host.engine().timers().after(10, [](const eng::TimerEvent&) { throw eng::ScriptError("boom in a timer"); });
    ASSERT_TRUE(s.host.advanceUntil([&] { return !reports(server).empty(); }, 10000));
    auto fields = reports(server).at(0)["fields"];
    EXPECT_EQ(fields["message"], "boom in a timer");
    EXPECT_FALSE(fields["stackTrace"].get<std::string>().empty());
    EXPECT_EQ(fields["prevScene"], "");
    EXPECT_EQ(fields["currentScene"], "scenes.start");
    EXPECT_EQ(fields["appVersion"], "1.08");
    EXPECT_EQ(fields["platform"], "Linux");
    EXPECT_EQ(s.host.engine().errors().unhandledCount(), 1u);
}

TEST(ErrorReport, PictureAndJsonErrorsInAStageSceneAreDamagedDownloads) {
    struct Case {
        const char* scene;
        const char* message;
        bool damaged;
    };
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
        shell.errorReport.setPoster([&](const std::string&, const eng::Json& f) { posted.push_back(f); });
        s.app().settings.urlBase = "http://127.0.0.1:9/zarto/pell_ridge/";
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
