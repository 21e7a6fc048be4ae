// A small stage scene for tests of the stage frame: it meets the stage-scene contract with two
// endings (1 "clear", 2 "miss") over a catalogue stage. Its prologue is a 1 s timer; its play
// runs an endless tween, an endless timer and a skeleton stand-in; an ending plays for 500 ms
// and then hands over. Tests trigger endings with reach(n) and read what happened.
// StageWorld is the fixture around it: a TestHost with the game's catalogue loaded, a scene
// manager, and the test stage registered.
#pragma once
#include "engine/scene/scene_manager.h"
#include "game/overlays/result.h"
#include "game/scenes/stage_scene.h"
#include "support/game_data.h"
#include "support/test_host.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The skeleton the test stage runs: it only knows whether it is started.
struct FakeSkeleton {
    bool started = false;
    int starts = 0, stops = 0;
};

class TestStage : public game::StageScene {
public:
    static constexpr const char* kStageId = "gomibako1";
    explicit TestStage(std::optional<game::StageFrameHooks> hooks = {}, game::StageOptions options = defaultOptions());
    static game::StageOptions defaultOptions();

    // The decisive act of ending n (1 or 2).
    bool reach(int n) { return finishEnding(n); }

    int builds = 0, prologues = 0, playStarts = 0;
    std::vector<int> endingsPlayed;
    std::shared_ptr<FakeSkeleton> skeleton;
    eng::Ref<eng::Rect> actor;         // the picture the play's tween moves
    eng::TweenHandle playTween;
    eng::TimerHandle tickTimer;
    int ticks = 0;

protected:
    void buildStage(game::StageVisit& v) override;
    void startPrologue(game::StageVisit& v) override;
    void startPlay(game::StageVisit& v) override;
    void playEnding(game::StageVisit& v, int n) override;
};

// A stand-in for the result overlay: records its parameters and what the stage's ending looked
// like when its show "will" ran.
class RecordingOverlay : public eng::Scene {
public:
    std::vector<eng::SceneParams> shown;
    std::vector<bool> endingUnlockedAtShow;
    int hides = 0;

protected:
    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;
};

// The scene a replay opens over; it counts its resumeScene calls.
class ResumableTestScene : public eng::Scene, public game::ResumableScene {
public:
    int resumes = 0;
    void resumeScene() override { ++resumes; }
};

// What the frame hooks of the test stage were asked.
struct FrameLog {
    // "show:SLOT", "remove:SLOT", "cancel:SLOT", "hide", "display:SLOT", "idleOff", "idleOn",
    // "resumeOff", "resumeOn", "goto:SCENE"
    std::vector<std::string> calls;
    std::map<std::string, eng::Json> adOptions;  // the latest option of each slot shown
    std::map<std::uint64_t, std::function<void(const eng::Json&)>> adListeners;
    std::uint64_t nextListener = 1;
    std::map<std::string, std::string> services;  // the ad configuration's service per slot
    bool holdChanges = false;  // scene changes are only recorded, as while a transition runs
    // An event of the ad layer ({"name": name}) to every listener.
    void dispatchAd(const std::string& name);
    int count(const std::string& c) const;
};

// How the world is set up: the stage's options (its stageId names the catalogue stage the test
// stage plays), and whether the real result overlay (over the
// generated art) stands in place of the recording one.
struct StageWorldOptions {
    game::StageOptions stage = TestStage::defaultOptions();
    bool realResult = false;
};

class StageWorld {
public:
    explicit StageWorld(game::StageOptions options = TestStage::defaultOptions());
    explicit StageWorld(StageWorldOptions options);
    ~StageWorld();

    TestHost host;
    FrameLog frame;
    eng::SceneManager* composer;  // the app's

    std::string stageScene() const { return game::StageScene::sceneName(stageId_); }
    // The test stage as loaded (null before its first visit).
    TestStage* stage() const;
    RecordingOverlay* result() const;
    game::ResultOverlay* realResult() const;  // with realResult
    game::StageFrameHooks hooks() const { return hooks_; }
    game::Stage& model();
    void enter(eng::SceneParams params = eng::SceneParams::object());
    void replay(const std::string& animId);  // over "scenes.collection_test"
    ResumableTestScene* beneath() const;
    void advance(double ms) { host.advance(ms); }

private:
    std::string stageId_;  // the catalogue stage the test stage plays
    game::StageFrameHooks hooks_;
};

// A picture of the given size at path (in the resource folder); enough for the picture loader.
void writePicture(TestHost& host, const std::string& path, int width, int height);
// The kit's pictures with a default positions file ("images"), made current, and an empty
// positions file for the test stage. Items: "item/key.png" (100 x 50), "item/a.png" ... "item/f.png"
// (40 x 80) at (300, 400).
void writeKitArt(TestHost& host);
constexpr double kItemBarY = 1000;
// An empty positions file for a stage, in its stage folder.
void writeStagePositions(TestHost& host, const std::string& stageId = TestStage::kStageId);

} // namespace test
