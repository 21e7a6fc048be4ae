#include "finale_world.h"

#include "game/app.h"

namespace finale_test {

// An API server address that nothing here reaches: the pages only need their addresses.
World::World(bool debugSimulator)
    : StartedGame({.serverAddress = "http://127.0.0.1:9/", .buildFlags = game::BuildFlags{.isDebug = debugSimulator}}) {
    host->platform().info().isSimulator = debugSimulator;
    road = std::make_shared<game::StageSelectRoad>(composer(), recordingHooks(&composer()));
    game::RoadPtr r = road;
    composer().registerScene(game::ClearFinaleScene::kName, [r] { return std::make_unique<game::ClearFinaleScene>(r); });
    composer().registerScene("scenes.start", [] { return std::make_unique<StartStandIn>(); });
    composer().registerScene("scenes.collection_test", [] { return std::make_unique<test::ResumableTestScene>(); });
}

game::ClearFinaleScene* World::finale() {
    return dynamic_cast<game::ClearFinaleScene*>(composer().getScene(game::ClearFinaleScene::kName));
}
StartStandIn* World::start() { return dynamic_cast<StartStandIn*>(composer().getScene("scenes.start")); }
test::ResumableTestScene* World::beneath() {
    return dynamic_cast<test::ResumableTestScene*>(composer().getScene("scenes.collection_test"));
}

void World::enter(const std::string& endType) {
    eng::SceneOptions o;
    o.params = {{"endType", endType}};
    composer().gotoScene(game::ClearFinaleScene::kName, o);
    advance(20);
}

void World::replay(const std::string& animId) {
    composer().gotoScene("scenes.collection_test");
    advance(20);
    eng::SceneOptions o;
    o.isModal = true;
    o.params = {{"showAnimOnly", true}, {"animId", animId}};
    composer().showOverlay(game::ClearFinaleScene::kName, o);
    advance(20);
}

void World::away(double ms) {
    auto& in = host->engine().input();
    const double frame = 1000.0 / 60;
    in.pushSystem("applicationSuspend");
    advance(frame);
    // The frame that delivers the suspend counts towards the absence: for 5000 ms it is 16.67 +
    // 4983.33 before the resume is queued. So ms must be at least one frame, or this step would be
    // negative.
    advance(ms - frame);
    in.pushSystem("applicationResume");
    advance(frame);
}

} // namespace finale_test
