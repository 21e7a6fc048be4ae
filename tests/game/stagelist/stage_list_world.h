// The stage list's world for tests: a host over the generated art with the game's own data
// files, the local server when a test downloads, a scene manager with the stage list, the
// stage title and a stand-in stage scene for every catalogue stage, and a record of what the
// screens asked of the ad layer and the interstitials.
#pragma once
#include "engine/host/display_query.h"
#include "engine/scene/scene_manager.h"
#include "game/models/progress.h"
#include "game/scenes/stage_list.h"
#include "support/server_process.h"
#include "support/test_host.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace stagelist_test {

struct WorldOptions {
    bool server = false;
    bool debug = false;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();

    std::filesystem::path resources;
    std::unique_ptr<test::ServerProcess> server;
    std::unique_ptr<test::TestHost> host;
    std::unique_ptr<eng::SceneManager> composer;
    game::RoadPtr road;
    std::vector<std::string> calls;  // "show footer", "remove native_ads", "hide", "display", "idle on"...

    game::StageModel& stages() { return host->app().progress().stages(); }
    game::Stage& stage(int order) { return *stages().getList().at(order - 1); }
    game::StageListScene* list() const;
    std::string scene() const { return composer->currentSceneName(); }
    void openList();  // changes to the stage list and runs its show "did"
    void advance(double ms) { host->advance(ms); }
    bool advanceUntil(const std::function<bool()>& pred, double ms) { return host->advanceUntil(pred, ms); }

    std::vector<eng::VisibleObject> visible() const;
    bool sees(const std::string& pictureSuffix) const;
    bool seesText(const std::string& part) const;
    // Taps the centre of the topmost visible picture ending with the suffix; false when none.
    bool tapImage(const std::string& pictureSuffix);
    // Taps the card of a stage on the page shown; its action runs on the next frame.
    bool tapCard(int order);
    // Downloads a stage straight through its model, waiting for the end.
    bool download(game::Stage& s);
    int count(const std::string& call) const;
};

} // namespace stagelist_test
