/*
 * Gives tests of the stage frame a scripted stage and the world around it. StageWorld fills the
 * resource folder, builds hooks that write into its FrameLog, and registers the scenes; entering
 * the stage then takes TestStage from build through a timed prologue to play, and reach(n) leads
 * to a timed ending and the result overlay. The hooks and the scenes share the one log, so the
 * order of its calls shows what the stage asked for and when. The catalogue must be loaded before
 * positions are written, and the hooks must be filled before the scene factories copy them.
 */
#include "support/test_stage.h"

#include "engine/display/shapes.h"
#include "engine/io/file_io.h"
#include "engine/io/json.h"
#include "game/modu/positions.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/models/stage.h"
#include "game/models/stage_model.h"

#include <algorithm>
#include <stdexcept>

namespace test {

namespace fs = std::filesystem;

game::StageOptions TestStage::defaultOptions() {
    game::StageOptions o;
    o.stageId = kStageId;
    return o;
}

TestStage::TestStage(std::optional<game::StageFrameHooks> hooks, game::StageOptions options)
    : StageScene(std::move(options), std::move(hooks)) {}

void TestStage::buildStage(game::StageVisit& v) {
    ++builds;
    auto& engine = game::app().engine();
    actor = engine.display().newRect(stageLayer(), 320, 568, 100, 100);
    skeleton = std::make_shared<FakeSkeleton>();
    // The functions below hold this build's own skeleton, not the member, so a later build that
    // replaces the member does not redirect them.
    auto s = skeleton;
    // The three functions tell whether it runs, stop it and start it. The counters let a test tell
    // a stop followed by a start from no change at all.
    v.addSkeleton("fake", {[s] { return s->started; },
                            [s] { s->started = false, ++s->stops; },
                            [s] { s->started = true, ++s->starts; }});
}

void TestStage::startPrologue(game::StageVisit& v) {
    ++prologues;
    // The callback keeps a reference to the visit, so the visit must outlive this timer.
    v.after("prologue", 1000, [this, &v](const eng::TimerEvent&) { startPlay(v); });
}

void TestStage::startPlay(game::StageVisit& v) {
    ++playStarts;
    auto& engine = game::app().engine();
    eng::TweenParams p;
    p.x = 400;
    p.time = 1000;
    // Zero iterations makes the tween endless, as the final 0 does for the tick timer below. Both
    // therefore still run when a test pauses, leaves or ends the stage. The tween carries the
    // visit's tag, which ties it to the visit.
    p.iterations = 0;
    p.tag = v.tag();
    playTween = engine.tweens().to(actor, p);
    tickTimer = v.after("tick", 100, [this](const eng::TimerEvent&) { ++ticks; }, 0);
    // Play starts the skeleton directly and counts it, so starts is 1 after the first play of a
    // build; a later start through the registered function makes it 2.
    skeleton->started = true;
    ++skeleton->starts;
}

// The number is recorded when the ending begins, 500 ms before endEnding is called, so a test can
// look at the stage while the ending still plays.
void TestStage::playEnding(game::StageVisit& v, int n) {
    endingsPlayed.push_back(n);
    v.after("ending", 500, [this](const eng::TimerEvent&) { endEnding(); });
}

void RecordingOverlay::show(const eng::SceneEvent& e) {
    // Only the "will" phase is recorded, so shown and endingUnlockedAtShow gain one element each
    // per show and share their indices.
    if (e.phase != "will") return;
    shown.push_back(e.params);
    auto* parent = dynamic_cast<game::StageScene*>(e.parent);
    // Stays false when the parent is not a stage scene, has no stage, or the parameters name no
    // ending; false alone does not prove that an ending was found locked.
    bool unlocked = false;
    if (parent && parent->_stage && e.params.contains("ending")) {
        int n = e.params["ending"].get<int>();
        unlocked = parent->_stage->endings.at(n)->isUnlocked();
    }
    endingUnlockedAtShow.push_back(unlocked);
    if (parent) parent->showOverlayScene();  // as the result overlay does at the end of its show
}

void RecordingOverlay::hide(const eng::SceneEvent& e) {
    if (e.phase == "did") ++hides;
}

void FrameLog::dispatchAd(const std::string& name) {
    // A listener may add or remove listeners while it runs, so the loop walks a copy. If listener
    // 1 removes listener 2, the copy still holds 2 but the lookup skips it; one added meanwhile
    // does not hear this event.
    auto copy = adListeners;
    for (auto& [id, fn] : copy)
        if (adListeners.count(id)) fn(eng::Json{{"name", name}});
}

int FrameLog::count(const std::string& c) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), c));
}

// PNG stores its numbers with the highest byte first: 640 is 0x280 and becomes the bytes 00 00 02
// 80.
static std::string be32(std::uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
}

// Writes the PNG signature and an IHDR chunk only: 13 bytes of data, made of two 4-byte sizes and
// 5 bytes of format (8 bits per channel, RGBA). The checksum is written as zero and no pixels
// follow, so this serves code that reads the size, not code that decodes the picture.
void writePicture(TestHost& host, const std::string& path, int width, int height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += be32(13) + "IHDR" + be32(std::uint32_t(width)) + be32(std::uint32_t(height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    png += std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
    host.writeResource(path, png);
}

void writeKitArt(TestHost& host) {
    eng::Json pos = eng::Json::object();
    // The picture goes under "images/", while its key in the positions leaves that out, so
    // "item/key.png" is the key for images/item/key.png.
    auto add = [&](const std::string& path, double x, double y, int w, int h) {
        writePicture(host, "images/" + path, w, h);
        pos[path] = {{"x", x}, {"y", y}};
    };
    add("ui/stage/item_bar.png", 320, kItemBarY, 640, 100);
    add("ui/stage/full_item.png", 320, 900, 300, 60);
    add("ui/stage/item_popup/item_pop.png", 320, 600, 400, 400);
    add("ui/stage/item_popup/close.png", 320, 800, 80, 80);
    add("ui/stage/no_tap.png", 320, 568, 100, 100);
    add("ui/stage/skip.png", 560, 200, 120, 60);
    add("ui/stage/menu.png", 60, 60, 80, 80);
    add("ui/stage/title_bg.png", 320, 60, 320, 80);
    add("ui/stage/hint.png", 580, 60, 80, 80);
    add("ui/menu/bg.png", 320, 568, 500, 600);
    add("ui/menu/close.png", 320, 400, 200, 80);
    add("ui/menu/retry.png", 320, 568, 200, 80);
    add("ui/menu/stage_select.png", 320, 736, 200, 80);
    add("ui/filter.png", 320, 568, 640, 1136);
    add("item/key.png", 300, 400, 100, 50);
    add("ui/hint/bg.png", 320, 600, 560, 800);
    add("ui/tutorial/popup1.png", 320, 500, 500, 500);
    add("ui/tutorial/popup2.png", 320, 500, 500, 500);
    add("ui/tutorial/close.png", 320, 850, 100, 80);
    add("ui/stage/macho_popup.png", 320, 568, 400, 300);
    add("ui/hint/close.png", 560, 200, 80, 80);
    add("ui/hint/answer_popup.png", 320, 600, 500, 400);
    // These pictures get a size but no entry in the positions.
    for (const char* n : {"hint1", "hint2", "hint3", "answer", "hintbg", "answer_unlocked"})
        writePicture(host, std::string("images/ui/hint/") + n + ".png", 400, 100);
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) add(std::string("item/") + n + ".png", 300, 400, 40, 80);
    // The content is PNG in spite of the .jpg name.
    writePicture(host, "images/ui/banner.jpg", 640, 100);
    writePicture(host, "images/ui/tap_effect.png", 50, 50);
    // The file must hold all the positions before initPosition is told to use its folder.
    host.writeResource("images/positions.json", eng::json::encode(pos));
    host.app().positions.initPosition("images");
    writeStagePositions(host);
}

void writeStagePositions(TestHost& host, const std::string& stageId) {
    // The stage's own base directory decides where its folder lies, so the catalogue has to be
    // loaded by now; an unknown id throws here instead of failing later in a scene.
    auto* stage = host.app().progress().stages().findById(stageId);
    if (!stage) throw std::runtime_error("the test stage is not in the catalogue");
    const fs::path file = host.files().root(stage->baseDir) / "images/stages" / stageId / "positions.json";
    fs::create_directories(file.parent_path());
    if (!eng::writeFileAtomically(file, "{}")) throw std::runtime_error("cannot write the test stage's positions");
}

StageWorld::StageWorld(game::StageOptions options) : StageWorld(StageWorldOptions{std::move(options), false}) {}

StageWorld::StageWorld(StageWorldOptions options) : stageId_(options.stage.stageId) {
    if (options.realResult) {
        useGeneratedArt(host);
        writeStagePositions(host, stageId_);
    } else {
        loadCatalogue(host);
        writeKitArt(host);
        // writeKitArt has already written the file for the default stage, so only another stage
        // needs its own.
        if (stageId_ != TestStage::kStageId) writeStagePositions(host, stageId_);
    }
    composer = &host.app().composer();
    // The hooks capture this world, and copies of them go to the scenes, so those copies still
    // write to this world's log.
    game::StageFrameHooks& hooks = hooks_;
    hooks.showAd = [this](const std::string& slot, const eng::Json& option) {
        frame.calls.push_back("show:" + slot);
        frame.adOptions[slot] = option;
    };
    hooks.removeAd = [this](const std::string& slot) { frame.calls.push_back("remove:" + slot); };
    hooks.cancelAd = [this](const std::string& slot) { frame.calls.push_back("cancel:" + slot); };
    hooks.addAdListener = [this](std::function<void(const eng::Json&)> fn) {
        // The id is returned only after it has served as the key. Ids count up from 1 and are not
        // used again after a removal, so a late removal cannot hit a newer listener.
        frame.adListeners[frame.nextListener] = std::move(fn);
        return frame.nextListener++;
    };
    hooks.removeAdListener = [this](std::uint64_t id) { frame.adListeners.erase(id); };
    hooks.gotoScene = [this](const std::string& scene, const eng::SceneOptions& o) {
        // The request is logged even when holdChanges stops it, so a test can count requests made
        // while no scene change happens.
        frame.calls.push_back("goto:" + scene);
        if (!frame.holdChanges) composer->gotoScene(scene, o);
    };
    hooks.idleOff = [this] { frame.calls.push_back("idleOff"); };
    hooks.idleOn = [this] { frame.calls.push_back("idleOn"); };
    hooks.resume.toDisable = [this] { frame.calls.push_back("resumeOff"); };
    hooks.resume.toEnable = [this] { frame.calls.push_back("resumeOn"); };
    // The factories run after this constructor has returned, so they keep copies of the options
    // and hooks, not references to its parameter or locals.
    const auto stageOptions = options.stage;
    composer->registerScene(stageScene(), [hooks, stageOptions] { return std::make_unique<TestStage>(hooks, stageOptions); });
    if (options.realResult) {
        game::ResultHooks result;
        // The result overlay gets the same frame hooks as the stage, so the calls of both land in
        // one log in the order they were made.
        result.frame = hooks;
        result.hideAds = [this] { frame.calls.push_back("hide"); };
        result.displayAd = [this](const std::string& slot) { frame.calls.push_back("display:" + slot); };
        result.adService = [this](const std::string& slot) {
            auto it = frame.services.find(slot);
            // A slot with no service set by the test gives an empty name.
            return it == frame.services.end() ? std::string() : it->second;
        };
        composer->registerScene(game::StageScene::kResultOverlay,
                                [result] { return std::make_unique<game::ResultOverlay>(result); });
    } else {
        composer->registerScene(game::StageScene::kResultOverlay, [] { return std::make_unique<RecordingOverlay>(); });
    }
    composer->registerScene("scenes.collection_test", [] { return std::make_unique<ResumableTestScene>(); });
    composer->registerScene(game::StageScene::kStageList, [] { return std::make_unique<eng::Scene>(); });
}

StageWorld::~StageWorld() = default;

// Null both when the scene is not loaded and when it is of another type. result() and realResult()
// ask for the same scene name, so at most one of them gives a pointer in a given world.
TestStage* StageWorld::stage() const { return dynamic_cast<TestStage*>(composer->getScene(stageScene())); }
game::ResultOverlay* StageWorld::realResult() const {
    return dynamic_cast<game::ResultOverlay*>(composer->getScene(game::StageScene::kResultOverlay));
}
RecordingOverlay* StageWorld::result() const {
    return dynamic_cast<RecordingOverlay*>(composer->getScene(game::StageScene::kResultOverlay));
}
ResumableTestScene* StageWorld::beneath() const {
    return dynamic_cast<ResumableTestScene*>(composer->getScene("scenes.collection_test"));
}
// Dereferences without a check: the constructor has already thrown if the stage is not in the
// catalogue.
game::Stage& StageWorld::model() { return *host.app().progress().stages().findById(stageId_); }

void StageWorld::enter(eng::SceneParams params) {
    eng::SceneOptions o;
    o.params = std::move(params);
    composer->gotoScene(stageScene(), o);
    // 20 ms lets the first frames run but falls far short of the 1000 ms prologue, so play has not
    // begun through that timer when this returns.
    host.advance(20);
}

void StageWorld::replay(const std::string& animId) {
    // The scene beneath is entered first and given time to settle, so the replay has a scene to
    // open over and to resume afterwards.
    composer->gotoScene("scenes.collection_test");
    host.advance(20);
    eng::SceneOptions o;
    o.params = {{"showAnimOnly", true}, {"animId", animId}};
    o.isModal = true;
    composer->showOverlay(stageScene(), o);
    host.advance(20);
}

} // namespace test
