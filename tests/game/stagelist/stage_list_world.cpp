/*
 * Builds the world the stage list tests play in. The base starts the game with the chosen server
 * and debug options; the scene manager then runs on that game's engine, and the road ties the list
 * and title scenes to it through recording hooks. Empty scenes stand in for the stages.
 */
#include "stage_list_world.h"

#include "game/app.h"
#include "game/models/stage.h"

namespace stagelist_test {

World::World(WorldOptions options)
    : StartedGame({.server = options.server, .buildFlags = game::BuildFlags{.isDebug = options.debug}}) {
    composer = std::make_unique<eng::SceneManager>(host->engine());
    road = std::make_shared<game::StageSelectRoad>(*composer, recordingHooks());
    game::registerStageListScenes(road);
    for (game::Stage* s : stages().getList())
        composer->registerScene("scenes." + s->stageId, [] { return std::make_unique<eng::Scene>(); });
    composer->registerScene("scenes.menu.collection", [] { return std::make_unique<eng::Scene>(); });
}

// The scene manager goes before the host whose engine it runs on.
World::~World() { composer.reset(); }

game::StageListScene* World::list() const {
    return dynamic_cast<game::StageListScene*>(composer->getScene(game::StageListScene::kName));
}

void World::openList() {
    composer->gotoScene(game::StageListScene::kName);
    advance(50);
}

// Returns false, with no time passed, when the card's picture is not found. The 20 ms cover one
// frame at 60 per second, about 16.7 ms.
bool World::tapCard(int order) {
    if (!tapImage("stage_select/" + std::to_string(order) + ".png")) return false;
    advance(20);
    return true;
}

} // namespace stagelist_test
