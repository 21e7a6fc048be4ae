/*
 * Assembles the world and routes the road's requests through a log. The scene hooks record a
 * request and then pass it to the real scene manager, while the ad hooks only record. The server
 * has to start before the host, which takes its address, and the road is made last because it
 * needs the host's scene manager.
 */
#include "menus_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/progress.h"

#include <algorithm>

namespace menus_test {

World::World(WorldOptions options) {
    if (options.server) server = std::make_unique<test::ServerProcess>();
    game::BuildFlags flags;
    flags.isDebug = options.debug;
    host = std::make_unique<test::TestHost>(
        test::TestHostOptions{server ? server->url() : "http://127.0.0.1:9/", test::buildResources(), flags});
    host->platform().info().platformName = options.platformName;
    host->platform().info().isSimulator = options.simulator;
    auto& app = host->app();
    app.progress().load();
    app.positions.initPosition("images");
    game::StageSelectHooks hooks;
    // The hooks capture this, so the world has to stay at one address.
    hooks.hideAds = [this] { calls.push_back("hide"); };
    // A named slot is logged after the word, and count compares whole strings, so count("display")
    // covers only calls with an empty slot.
    hooks.displayAd = [this](const std::string& slot) { calls.push_back(slot.empty() ? "display" : "display " + slot); };
    hooks.gotoScene = [this](const std::string& scene, const eng::SceneParams& params) {
        calls.push_back("goto " + scene);
        eng::SceneOptions o;
        o.params = params;
        composer().gotoScene(scene, o);
    };
    hooks.showOverlay = [this](const std::string& scene, const eng::SceneOptions& o) {
        calls.push_back("overlay " + scene);
        composer().showOverlay(scene, o);
    };
    road = std::make_shared<game::StageSelectRoad>(composer(), hooks);
    composer().registerScene(kBeneath, [] { return std::make_unique<eng::Scene>(); });
    composer().registerScene("scenes.stage_list", [] { return std::make_unique<eng::Scene>(); });
}

World::~World() {
    // The host goes before the server it talks to; road and calls are still alive at this point,
    // as members are destroyed after this body.
    host.reset();
    server.reset();
}

void World::enterBeneath() {
    composer().gotoScene(kBeneath);
    auto* s = composer().getScene(kBeneath);
    auto r = host->engine().display().newRect(s->view(), 320, 568, 640, 1136);
    // Counts the tap and returns true to report it as handled.
    r->addTapListener([this](const eng::TapEvent&) { return ++beneathTaps, true; });
    advance(20);
}

std::vector<eng::VisibleObject> World::visible() const { return eng::visibleObjects(*host->engine().root()); }

const eng::VisibleObject* World::picture(const std::string& suffix) {
    last_ = visible();
    return eng::topmostPicture(last_, suffix);
}

bool World::tapImage(const std::string& suffix) {
    auto* v = picture(suffix);
    if (!v) return false;
    auto c = v->centre();
    // Aims at a point on the screen, not at the object.
    host->tap(c.x, c.y);
    return true;
}

int World::count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

} // namespace menus_test
