#include "collection_world.h"

#include "engine/io/file_io.h"
#include "engine/io/json.h"
#include "game/app.h"
#include "game/models/ending_model.h"
#include "game/models/progress.h"
#include "game/models/stage.h"

#include <algorithm>
#include <stdexcept>

namespace fs = std::filesystem;

namespace collection_test {

namespace {

std::string readSource(const std::string& name) {
    auto r = eng::readWholeFile(fs::path(PR_SOURCE_DIR) / "resources/JSON" / name);
    if (!r) throw std::runtime_error(r.message);
    return r.value;
}

// The endings file: all of them, or the first n stage endings and the two game-wide ends.
std::string endingsFile(std::optional<int> stageEndings) {
    std::string text = readSource("endings.json");
    if (!stageEndings) return text;
    auto all = eng::Json::parse(text);
    eng::Json some = eng::Json::array(), ends = eng::Json::array();
    for (const auto& record : all) {
        if (record.value("stageId", "") == "clear") ends.push_back(record);
        else if (static_cast<int>(some.size()) < *stageEndings) some.push_back(record);
    }
    for (const auto& e : ends) some.push_back(e);
    return some.dump(2);
}

// The generated art, hard-linked (or copied) beside the data files.
fs::path makeResources(const fs::path& folder, std::optional<int> stageEndings) {
    fs::path res = folder / "resources";
    fs::create_directories(res / "JSON");
    for (const auto& entry : fs::directory_iterator(test::buildResources())) {
        if (entry.path().filename() == "JSON") continue;
        auto to = res / entry.path().filename();
        std::error_code ec;
        fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
        if (ec) fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    for (auto name : {"stages.json", "tutorial.json", "image_versions.json", "translation.json"})
        if (!eng::writeFileAtomically(res / "JSON" / name, readSource(name))) throw std::runtime_error("cannot write data");
    if (!eng::writeFileAtomically(res / "JSON/endings.json", endingsFile(stageEndings)))
        throw std::runtime_error("cannot write endings");
    return res;
}

fs::path makeScratch() {
    std::string tmpl = (fs::temp_directory_path() / "collection_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    return tmpl;
}

} // namespace

World::World(WorldOptions options) {
    scratch = makeScratch();
    fs::path res = makeResources(scratch, options.stageEndings);
    if (options.server) server = std::make_unique<test::ServerProcess>();
    host = std::make_unique<test::TestHost>(test::TestHostOptions{server ? server->url() : "", res, {}});
    auto& app = host->app();
    app.progress().load();
    app.positions.initPosition("images");

    game::StageSelectHooks h;
    h.gotoScene = [this](const std::string& scene, const eng::SceneParams& params) {
        calls.push_back("goto " + scene);
        eng::SceneOptions o;
        o.params = params;
        composer().gotoScene(scene, o);
    };
    h.showOverlay = [this](const std::string& scene, const eng::SceneOptions& o) {
        calls.push_back("overlay " + scene);
        composer().showOverlay(scene, o);
    };
    h.showAnimation = [this](const std::string& scene, const eng::SceneOptions& o) {
        calls.push_back("animation " + scene);
        composer().showOverlay(scene, o);
    };
    h.showAd = [this](const std::string& slot, const eng::Json&) { calls.push_back("show " + slot); };
    h.removeAd = [this](const std::string& slot) { calls.push_back("remove " + slot); };
    h.hideAds = [this] { calls.push_back("hide"); };
    h.displayAd = [this](const std::string& slot) { calls.push_back("display " + slot); };
    h.idleInterstitial = [this](bool on) { calls.push_back(on ? "idle on" : "idle off"); };
    h.resumeInterstitial = [this](bool on) { calls.push_back(on ? "resume on" : "resume off"); };
    road = std::make_shared<game::StageSelectRoad>(composer(), h);

    kitHooks.showAd = [this](const std::string& slot, const eng::Json&) { calls.push_back("stage show " + slot); };
    kitHooks.removeAd = [this](const std::string& slot) { calls.push_back("stage remove " + slot); };
    kitHooks.gotoScene = [this](const std::string& scene, const eng::SceneOptions& o) {
        calls.push_back("goto " + scene);
        composer().gotoScene(scene, o);
    };

    auto& c = composer();
    game::RoadPtr r = road;
    game::kit::FrameHooks kh = kitHooks;
    c.registerScene(game::CollectionScene::kName, [r, kh] { return std::make_unique<game::CollectionScene>(r, kh); });
    c.registerScene(game::StageScene::sceneName(test::TestStage::kStageId),
                    [kh] { return std::make_unique<test::TestStage>(kh); });
    for (auto name : {"scenes.stage_list", "scenes.stage_title", "scenes.start"})
        c.registerScene(name, [] { return std::make_unique<eng::Scene>(); });
    if (options.finale) options.finale(road);
    else c.registerScene("scenes.menu.clear", [] { return std::make_unique<FinaleStandIn>(); });
}

World::~World() {
    host.reset();
    server.reset();
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

game::CollectionScene* World::collection() {
    return dynamic_cast<game::CollectionScene*>(composer().getScene(game::CollectionScene::kName));
}

test::TestStage* World::stage() {
    return dynamic_cast<test::TestStage*>(composer().getScene(game::StageScene::sceneName(test::TestStage::kStageId)));
}

game::Ending& World::ending(const std::string& endingId) {
    auto* e = host->app().progress().endings().findById(endingId);
    if (!e) throw std::runtime_error("no ending " + endingId);
    return *e;
}

void World::open() {
    composer().gotoScene(game::CollectionScene::kName);
    advance(50);
}

std::vector<eng::VisibleObject> World::visible() const { return eng::visibleObjects(*host->engine().root()); }

bool World::sees(const std::string& suffix) const { return host->seesPicture(suffix); }

bool World::seesText(const std::string& part) const { return host->seesText(part); }

bool World::tapImage(const std::string& suffix) { return host->tapPicture(suffix); }

bool World::tapCard(const game::Ending& ending) {
    return tapImage("ui/collection/thumbnail/" + ending.getUniqId() + ".png");
}

bool World::download(const std::string& stageId) {
    auto* s = host->app().progress().stages().findById(stageId);
    if (!s) return false;
    bool ended = false;
    auto a = s->addEventListener("dl_done", [&](const game::StageEvent&) { ended = true; });
    auto b = s->addEventListener("dl_failure", [&](const game::StageEvent&) { ended = true; });
    s->downloadResource();
    advanceUntil([&] { return ended; }, 60000);
    s->removeEventListener(a);
    s->removeEventListener(b);
    return s->isDownloaded();
}

int World::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

int World::find(const std::string& c, std::size_t from) const {
    for (std::size_t i = from; i < calls.size(); ++i)
        if (calls[i] == c) return static_cast<int>(i);
    return -1;
}

} // namespace collection_test
