#include "stage_list_world.h"

#include "engine/io/file_io.h"
#include "game/app.h"
#include "game/models/stage.h"

#include <algorithm>
#include <stdexcept>

namespace fs = std::filesystem;

namespace stagelist_test {

namespace {

// The generated art, hard-linked (or copied) into a folder of the test's own, beside a copy of
// the data files: the files refuse links that lead out of their roots.
fs::path makeResources(const fs::path& folder) {
    fs::path res = folder / "resources";
    fs::create_directories(res / "JSON");
    for (const auto& entry : fs::directory_iterator(test::buildResources())) {
        if (entry.path().filename() == "JSON") continue;
        auto to = res / entry.path().filename();
        std::error_code ec;
        fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
        if (ec) fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    for (auto name : {"stages.json", "endings.json", "tutorial.json", "image_versions.json"}) {
        auto r = eng::readWholeFile(fs::path(PR_SOURCE_DIR) / "resources/JSON" / name);
        if (!r) throw std::runtime_error(r.message);
        if (!eng::writeFileAtomically(res / "JSON" / name, r.value)) throw std::runtime_error("cannot write data files");
    }
    return res;
}

fs::path scratch() {
    std::string tmpl = (fs::temp_directory_path() / "stagelist_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    return tmpl;
}

} // namespace

World::World(WorldOptions options) {
    resources = scratch();
    fs::path res = makeResources(resources);
    if (options.server) server = std::make_unique<test::ServerProcess>();
    game::BuildFlags flags;
    flags.isDebug = options.debug;
    host = std::make_unique<test::TestHost>(test::TestHostOptions{server ? server->url() : "", res, flags});
    auto& app = host->app();
    app.progress().load();
    app.positions.initPosition("images");
    composer = std::make_unique<eng::SceneManager>(host->engine());
    game::StageSelectHooks hooks;
    hooks.showAd = [this](const std::string& slot, const eng::Json&) { calls.push_back("show " + slot); };
    hooks.removeAd = [this](const std::string& slot) { calls.push_back("remove " + slot); };
    hooks.hideAds = [this] { calls.push_back("hide"); };
    hooks.displayAd = [this](const std::string& slot) { calls.push_back("display " + slot); };
    hooks.idleInterstitial = [this](bool on) { calls.push_back(on ? "idle on" : "idle off"); };
    hooks.resumeInterstitial = [this](bool on) { calls.push_back(on ? "resume on" : "resume off"); };
    road = std::make_shared<game::StageSelectRoad>(*composer, hooks);
    game::registerStageListScenes(road);
    for (game::Stage* s : stages().getList())
        composer->registerScene("scenes." + s->stageId, [] { return std::make_unique<eng::Scene>(); });
    composer->registerScene("scenes.menu.collection", [] { return std::make_unique<eng::Scene>(); });
}

World::~World() {
    composer.reset();
    host.reset();
    server.reset();
    std::error_code ec;
    fs::remove_all(resources, ec);
}

game::StageListScene* World::list() const {
    return dynamic_cast<game::StageListScene*>(composer->getScene(game::StageListScene::kName));
}

void World::openList() {
    composer->gotoScene(game::StageListScene::kName);
    advance(50);
}

std::vector<eng::VisibleObject> World::visible() const { return eng::visibleObjects(*host->engine().root()); }

bool World::sees(const std::string& suffix) const { return host->seesPicture(suffix); }

bool World::seesText(const std::string& part) const { return host->seesText(part); }

bool World::tapImage(const std::string& suffix) { return host->tapPicture(suffix); }

bool World::tapCard(int order) {
    if (!tapImage("stage_select/" + std::to_string(order) + ".png")) return false;
    advance(20);
    return true;
}

bool World::download(game::Stage& s) {
    bool ended = false;
    auto a = s.addEventListener("dl_done", [&](const game::StageEvent&) { ended = true; });
    auto b = s.addEventListener("dl_failure", [&](const game::StageEvent&) { ended = true; });
    s.downloadResource();
    advanceUntil([&] { return ended; }, 60000);
    s.removeEventListener(a);
    s.removeEventListener(b);
    return s.isDownloaded();
}

int World::count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

} // namespace stagelist_test
