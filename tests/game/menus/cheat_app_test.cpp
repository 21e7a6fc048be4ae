// The developer screen in a started debug build, as the game registers it: it empties the debug
// text when it shows and writes its notice there, and its close goes through the scene changes.
#include "engine/display/text.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/scenes/cheat.h"
#include "game/shell/shell.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

namespace {

TEST(CheatInTheGame, TheDebugTextIsEmptiedAtShowAndCarriesTheTrueEndNotice) {
    test::TestHostOptions o;
    o.resources = test::buildResources();
    o.buildFlags.isDebug = true;
    test::TestHost host(o);
    auto& shell = host.app().startUp();
    host.advance(500);
    ASSERT_TRUE(shell.DEBUG_TEXT);
    shell.DEBUG_TEXT->setText("left over");
    auto& composer = host.app().composer();
    composer.gotoScene(game::CheatScene::kName);
    host.advance(50);
    EXPECT_EQ(shell.DEBUG_TEXT->text(), "");

    auto* cheat = dynamic_cast<game::CheatScene*>(composer.getScene(game::CheatScene::kName));
    ASSERT_NE(cheat, nullptr);
    auto* ending = host.app().progress().endings().findById("gomibako13");
    cheat->unlockAllBut(*ending);
    EXPECT_EQ(shell.DEBUG_TEXT->text(), "gomibako1-" + ending->getTitle() + "のエンド解放でTRUEエンド");
    ASSERT_TRUE(host.platform().native().alerts().press(1));
    host.advance(1000);
    EXPECT_EQ(composer.currentSceneName(), "scenes.stage_list");
}

} // namespace
