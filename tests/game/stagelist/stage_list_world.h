// The stage list's world for tests: the started game with the game's own data files, a scene
// manager with the stage list, the stage title and a stand-in stage scene for every catalogue
// stage, and a record of what the screens asked of the ad layer and the interstitials.
#pragma once
#include "engine/scene/scene_manager.h"
#include "game/models/progress.h"
#include "game/scenes/stage_list.h"
#include "support/started_game.h"

#include <memory>
#include <string>

namespace stagelist_test {

struct WorldOptions {
    bool server = false;
    bool debug = false;
};

class World : public test::StartedGame {
public:
    explicit World(WorldOptions options = {});
    ~World();

    std::unique_ptr<eng::SceneManager> composer;
    game::RoadPtr road;

    game::StageModel& stages() { return host->app().progress().stages(); }
    game::Stage& stage(int order) { return *stages().getList().at(order - 1); }
    game::StageListScene* list() const;
    std::string scene() const { return composer->currentSceneName(); }
    void openList();  // changes to the stage list and runs its show "did"

    // Taps the card of a stage on the page shown; its action runs on the next frame.
    bool tapCard(int order);
};

} // namespace stagelist_test
