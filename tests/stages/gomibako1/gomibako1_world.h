// The world of the gomibako1 tests: the started game over the build's generated art and the
// local server, on a fresh data folder, with the road into the stage from the stage list
// through the first card's real download, and the game's own result overlay. Helpers read what
// is on screen and tap it.
#pragma once
#include "engine/host/display_query.h"
#include "game/models/stage.h"
#include "game/stages/gomibako1/gomibako1_scene.h"
#include "support/shell_game.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gomibako1_test {

// The collection beneath a replay: it hears resumeScene.
class Collection : public eng::Scene, public game::ResumableScene {
public:
    int resumes = 0;
    void resumeScene() override { ++resumes; }
};

class World : public test::ShellGame {
public:
    static constexpr const char* kScene = "scenes.gomibako1";
    static constexpr const char* kResult = "overlays.result";
    static constexpr double kSettle = 400;  // ms for the scene change's blocker or a popup to fade

    World();
    ~World();

    // From the stage list, through the download and the stage title, into the stage's
    // prologue; true once it plays and takes taps.
    bool enterFromStageList();
    // Enter the stage straight (the stage is downloaded first): retry or play entry. Returns at
    // its show "did", while the change's blocker still fades.
    void enter(eng::SceneParams params);
    // Over a collection stand-in, as the end-card popup does it.
    void replay(int ending);
    // The prologue's skip, then its 800 ms fade; the survey tutorial closed if it opens.
    // closeSurvey waits for the popup's fade first.
    void skipPrologue();
    void closeSurvey();

    game::gomibako1::Gomibako1Scene* scene() const;
    game::gomibako1::StageLayer& layer() const { return *scene()->stage(); }
    game::Stage& stage();
    Collection* collection() const;
    std::string current() const;
    std::string overlay() const;
    // The parameters the result overlay was opened with (null while it was never opened).
    eng::SceneParams resultParams() const;
    // What had opened when the model raised "ending-unlock": the overlay's name each time.
    const std::vector<std::string>& overlayAtUnlock() const { return overlayAtUnlock_; }
    bool skipShown();
    bool tapSkip();

    void advance(double ms) { host->advance(ms); }
    void tap(double x, double y) { host->tap(x, y); }
    bool tapCentre(eng::Ref<eng::DisplayObject> obj);

private:
    void listen();

    std::vector<std::string> overlayAtUnlock_;
    std::vector<eng::DispatchListenerId> unlockListeners_;
};

} // namespace gomibako1_test
