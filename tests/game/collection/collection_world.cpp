/*
 * Builds the game the collection tests run in. The constructor first starts the game, with a
 * shortened endings file if asked, then makes the hooks that log adverts and scene changes, and
 * last registers the scenes, whose factories hold copies of the road and the hooks. After that a
 * test calls open() and taps cards, and reads the outcome from the call log and the live scenes.
 */
#include "collection_world.h"

#include "engine/io/json.h"
#include "game/app.h"
#include "game/models/ending_model.h"
#include "game/models/progress.h"
#include "game/models/stage.h"

#include <stdexcept>

namespace collection_test {

namespace {

// The endings file: all of them, or the first n stage endings and the two game-wide ends.
test::DataFiles endingsFile(std::optional<int> stageEndings) {
    // Without a count no data file is replaced.
    if (!stageEndings) return {};
    auto all = eng::Json::parse(test::sourceDataFile("endings.json"));
    eng::Json some = eng::Json::array(), ends = eng::Json::array();
    for (const auto& record : all) {
        if (record.value("stageId", "") == "clear") ends.push_back(record);
        else if (static_cast<int>(some.size()) < *stageEndings) some.push_back(record);
    }
    // The game-wide ends go last, so with n stage endings they are numbers n + 1 and n + 2: 9 and
    // 10 for n = 8.
    for (const auto& e : ends) some.push_back(e);
    return {{"endings.json", some.dump(2)}};
}

} // namespace

World::World(WorldOptions options)
    : StartedGame({.server = options.server, .data = endingsFile(options.stageEndings)}) {
    road = std::make_shared<game::StageSelectRoad>(composer(), recordingHooks(&composer()));

    // These hooks keep a pointer to this world, and so do the copies in the scene factories, so
    // the world must stay where it was built.
    kitHooks.showAd = [this](const std::string& slot, const eng::Json&) { calls.push_back("stage show " + slot); };
    kitHooks.removeAd = [this](const std::string& slot) { calls.push_back("stage remove " + slot); };
    kitHooks.gotoScene = [this](const std::string& scene, const eng::SceneOptions& o) {
        calls.push_back("goto " + scene);
        composer().gotoScene(scene, o);
    };

    auto& c = composer();
    game::RoadPtr r = road;
    // The factories capture this copy, so a later change to kitHooks does not reach the scenes.
    game::kit::FrameHooks kh = kitHooks;
    c.registerScene(game::CollectionScene::kName, [r, kh] { return std::make_unique<game::CollectionScene>(r, kh); });
    c.registerScene(game::StageScene::sceneName(test::TestStage::kStageId),
                    [kh] { return std::make_unique<test::TestStage>(kh); });
    for (auto name : {"scenes.stage_list", "scenes.stage_title", "scenes.start"})
        c.registerScene(name, [] { return std::make_unique<eng::Scene>(); });
    if (options.finale) options.finale(road);
    else c.registerScene("scenes.menu.clear", [] { return std::make_unique<FinaleStandIn>(); });
}

game::CollectionScene* World::collection() {
    return dynamic_cast<game::CollectionScene*>(composer().getScene(game::CollectionScene::kName));
}

test::TestStage* World::stage() {
    return dynamic_cast<test::TestStage*>(composer().getScene(game::StageScene::sceneName(test::TestStage::kStageId)));
}

game::Ending& World::ending(const std::string& endingId) {
    auto* e = host->app().progress().endings().findById(endingId);
    // A wrong id stops the test with its name in the message.
    if (!e) throw std::runtime_error("no ending " + endingId);
    return *e;
}

void World::open() {
    composer().gotoScene(game::CollectionScene::kName);
    advance(50);
}

bool World::tapCard(const game::Ending& ending) {
    return tapImage("ui/collection/thumbnail/" + ending.getUniqId() + ".png");
}

bool World::download(const std::string& stageId) {
    auto* s = host->app().progress().stages().findById(stageId);
    // An unknown stage gives false, the same as a failed download.
    return s && StartedGame::download(*s);
}

} // namespace collection_test
