#include "finale_world.h"

#include "game/app.h"

#include <algorithm>

namespace test {
void useGeneratedArt(TestHost& host);  // support/test_stage.cpp
}

namespace finale_test {

// An API server address that nothing here reaches: the pages only need their addresses.
World::World(bool debugSimulator)
    : host(test::TestHostOptions{"http://127.0.0.1:9/", std::nullopt, game::BuildFlags{.isDebug = debugSimulator}}) {
    host.platform().info().isSimulator = debugSimulator;
    test::useGeneratedArt(host);
    game::StageSelectHooks h;
    h.gotoScene = [this](const std::string& scene, const eng::SceneParams& params) {
        calls.push_back("goto " + scene);
        eng::SceneOptions o;
        o.params = params;
        composer().gotoScene(scene, o);
    };
    h.idleInterstitial = [this](bool on) { calls.push_back(on ? "idle on" : "idle off"); };
    h.resumeInterstitial = [this](bool on) { calls.push_back(on ? "resume on" : "resume off"); };
    road = std::make_shared<game::StageSelectRoad>(composer(), h);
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
    auto& in = host.engine().input();
    const double frame = 1000.0 / 60;
    in.pushSystem("applicationSuspend");
    advance(frame);
    advance(ms - frame);
    in.pushSystem("applicationResume");
    advance(frame);
}

bool World::sees(const std::string& suffix) const { return const_cast<test::TestHost&>(host).seesPicture(suffix); }

bool World::tapImage(const std::string& suffix) { return host.tapPicture(suffix); }

int World::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

} // namespace finale_test
