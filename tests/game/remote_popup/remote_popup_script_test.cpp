// The game's executable under the driver: the server's answer to the ad configuration names a
// remote popup, which opens over the stage list with its pictures from the server, shows in a
// screenshot, and closes with its close picture.
#include "engine/io/json.h"
#include "popup_world.h"
#include "support/game_run.h"
#include "support/screenshot_samples.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const char* kInit = "zarto/pell_ridge/ads/init.php";

// Whether the dump shows a visible object whose picture path ends with suffix.
bool showsPicture(const eng::Json& node, const std::string& suffix) {
    const std::string path = node.value("path", "");
    if (node.value("visible", false) && path.size() >= suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return true;
    if (!node.value("visible", true)) return false;
    for (const auto& child : node.value("children", eng::Json::array()))
        if (showsPicture(child, suffix)) return true;
    return false;
}

TEST(RemotePopupScript, AServerAnswerOpensThePopupOverTheStageListAndItsCloseControlClosesIt) {
    test::ServerProcess server;
    auto init = eng::json::decode(popup_test::readFile(server.fixturesDir() / kInit));
    init["remote_popup"] = "{{origin}}/zarto/pell_ridge/remote_popup/every_element.php";
    server.setFixture(kInit, init.dump());
    server.setMeta(kInit, {{"status", 500}, {"times", 1}});

    test::GameRunFolder dir("remote_popup_script");
    const auto run = dir.run(fs::path(PR_SOURCE_DIR) / "tests/game/remote_popup/scripts/remote_popup.txt", server.url());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    test::Screenshot shot(dir.path() / "popup.png");
    ASSERT_TRUE(shot.loaded()) << shot.error();
    test::expectColours(shot, {{"remote_banner.png", 320, 460, 0xffd166},
                               {"remote_close.png", 560, 265, 0xef476f},
                               {"the popup's back rectangle", 60, 900, 0xfff2e6}});

    auto shown = eng::json::decode(popup_test::readFile(dir.path() / "shown.json"))["display"];
    EXPECT_TRUE(showsPicture(shown, "remote_close.png"));
    auto closed = eng::json::decode(popup_test::readFile(dir.path() / "closed.json"))["display"];
    EXPECT_FALSE(showsPicture(closed, "remote_close.png"));
    EXPECT_FALSE(showsPicture(closed, "remote_banner.png"));
    EXPECT_TRUE(showsPicture(closed, "stage_select/collection.png")) << "the stage list is back";
}

} // namespace
