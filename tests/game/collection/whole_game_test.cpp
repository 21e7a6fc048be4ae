// The collection in the started game: a found ending of the first stage replays in the real
// stage scene behind the scene-change wrapper's fade, and the collection comes back with its
// popup and music.
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/models/stage.h"
#include "game/models/stage_model.h"
#include "game/models/tutorial.h"
#include "game/scenes/collection.h"
#include "game/shell/shell.h"
#include "game/views/end_card_popup.h"
#include "support/shell_game.h"

#include <gtest/gtest.h>

namespace {

// The game a second after its start-up.
struct StartedGame : test::ShellGame {
    StartedGame() : ShellGame("collection_game") { host->advance(1000); }
};

} // namespace

TEST(CollectionInTheGame, AFoundEndingReplaysInTheStageSceneAndTheCollectionComesBack) {
    StartedGame g;
    auto& stage = *g.app().progress().stages().findById("gomibako1");
    bool done = false;
    // The listener is added before the download starts, so the event cannot be missed.
    auto l = stage.addEventListener("dl_done", [&](const game::StageEvent&) { done = true; });
    stage.downloadResource();
    ASSERT_TRUE(g.host->advanceUntil([&] { return done; }, 60000));
    // The listener writes to a local variable that is gone before the game is, so it must not stay
    // registered.
    stage.removeEventListener(l);
    stage.unlock();
    stage.tutorial.clear("survey");
    auto& found = *stage.endings.at(2);
    found.unlock();

    g.app().shell().sceneChange.gotoScene(game::CollectionScene::kName);
    // The change goes through the wrapper, whose fade has to end before the cards can be tapped.
    g.host->advance(600);
    ASSERT_EQ(g.composer().currentSceneName(), game::CollectionScene::kName);
    ASSERT_TRUE(g.tapImage("ui/collection/thumbnail/" + found.getUniqId() + ".png"));
    ASSERT_TRUE(g.tapImage("ui/collection/popup/play.png"));
    // The stage is already downloaded, so no download popup comes between and three seconds are
    // enough.
    ASSERT_TRUE(g.host->advanceUntil([&] { return g.composer().overlaySceneName() == "scenes.gomibako1"; }, 3000));
    auto* replay = g.composer().overlayScene();
    EXPECT_TRUE(replay->params().value("showAnimOnly", false));
    EXPECT_EQ(replay->params().value("animId", ""), found.getTitle());
    // The stage scene is an overlay here; had it become the current scene, the collection would
    // have been hidden and its popup lost.
    EXPECT_EQ(g.composer().currentSceneName(), game::CollectionScene::kName);

    // The real ending animation plays to its end without a tap, hence the longer limit.
    ASSERT_TRUE(g.host->advanceUntil([&] { return g.composer().overlaySceneName().empty(); }, 30000));
    EXPECT_EQ(g.composer().currentSceneName(), game::CollectionScene::kName);
    // A replay must leave progress as it was: the stage is not cleared and a neighbouring ending
    // stays locked.
    EXPECT_FALSE(stage.isCleared());
    EXPECT_FALSE(stage.endings.at(3)->isUnlocked());
    auto* collection = dynamic_cast<game::CollectionScene*>(g.composer().getScene(game::CollectionScene::kName));
    ASSERT_NE(collection, nullptr);
    EXPECT_NE(collection->popup(), nullptr);
    // The music is checked a little after the overlay has gone, to give the collection time to
    // start it again.
    g.host->advance(200);
    EXPECT_EQ(g.app().sound.bgmFile(), "audio/bgm/4menue.mp3");
}
