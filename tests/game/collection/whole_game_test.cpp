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
#include "engine/host/display_query.h"
#include "support/game_data.h"
#include "support/server_process.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct StartedGame {
    test::TempFolder folder{"collection_game"};
    std::unique_ptr<test::ServerProcess> server = std::make_unique<test::ServerProcess>();
    std::unique_ptr<test::TestHost> host;

    StartedGame() {
        fs::path res = folder.path() / "resources";
        test::linkBuildResources(res, true);
        host = std::make_unique<test::TestHost>(test::TestHostOptions{server->url(), res, {}});
        host->platform().info().platform = "linux";
        host->app().settings.firstScene = "stage_list";
        host->app().startUp();
        host->advance(1000);
    }
    ~StartedGame() {
        host.reset();
        server.reset();
    }
    game::App& app() { return host->app(); }
    eng::SceneManager& composer() { return app().composer(); }
    bool tapImage(const std::string& suffix) {
        auto all = eng::visibleObjects(*host->engine().root());
        const auto* v = eng::topmostPicture(all, suffix);
        if (!v) return false;
        host->tap(v->centre().x, v->centre().y);
        return true;
    }
};

} // namespace

TEST(CollectionInTheGame, AFoundEndingReplaysInTheStageSceneAndTheCollectionComesBack) {
    StartedGame g;
    auto& stage = *g.app().progress().stages().findById("gomibako1");
    bool done = false;
    auto l = stage.addEventListener("dl_done", [&](const game::StageEvent&) { done = true; });
    stage.downloadResource();
    ASSERT_TRUE(g.host->advanceUntil([&] { return done; }, 60000));
    stage.removeEventListener(l);
    stage.unlock();
    stage.tutorial.clear("survey");
    auto& found = *stage.endings.at(2);
    found.unlock();

    g.app().shell().sceneChange.gotoScene(game::CollectionScene::kName);
    g.host->advance(600);
    ASSERT_EQ(g.composer().currentSceneName(), game::CollectionScene::kName);
    ASSERT_TRUE(g.tapImage("ui/collection/thumbnail/" + found.getUniqId() + ".png"));
    ASSERT_TRUE(g.tapImage("ui/collection/popup/play.png"));
    ASSERT_TRUE(g.host->advanceUntil([&] { return g.composer().overlaySceneName() == "scenes.gomibako1"; }, 3000));
    auto* replay = g.composer().overlayScene();
    EXPECT_TRUE(replay->params().value("showAnimOnly", false));
    EXPECT_EQ(replay->params().value("animId", ""), found.getTitle());
    EXPECT_EQ(g.composer().currentSceneName(), game::CollectionScene::kName);

    ASSERT_TRUE(g.host->advanceUntil([&] { return g.composer().overlaySceneName().empty(); }, 30000));
    EXPECT_EQ(g.composer().currentSceneName(), game::CollectionScene::kName);
    EXPECT_FALSE(stage.isCleared());
    EXPECT_FALSE(stage.endings.at(3)->isUnlocked());
    auto* collection = dynamic_cast<game::CollectionScene*>(g.composer().getScene(game::CollectionScene::kName));
    ASSERT_NE(collection, nullptr);
    EXPECT_NE(collection->popup(), nullptr);
    g.host->advance(200);
    EXPECT_EQ(g.app().sound.bgmFile(), "audio/bgm/4menue.mp3");
}
