// The finale's world for tests: the started game, the finale on the app's scene manager behind
// a recording road, a recording start screen and a scene with resumeScene for replays to open
// over.
#pragma once
#include "game/scenes/clear_finale.h"
#include "support/show_recorder.h"
#include "support/started_game.h"
#include "support/test_stage.h"

#include <string>

namespace finale_test {

// The start screen as the finale reaches it: the parameters of each show.
using StartStandIn = test::ShowRecorder;

class World : public test::StartedGame {
public:
    // debugSimulator: a debug build in the desktop simulator.
    explicit World(bool debugSimulator = false);

    game::RoadPtr road;

    eng::SceneManager& composer() { return host->app().composer(); }
    game::ClearFinaleScene* finale();
    StartStandIn* start();
    test::ResumableTestScene* beneath();
    // The finale as the all-clear popup leads to it, its show "did" run.
    void enter(const std::string& endType);
    // The finale as the collection replays an end: a modal overlay over the resumable scene.
    void replay(const std::string& animId);
    // The app away in the background for ms (suspend and resume each seen on a frame of its own).
    void away(double ms);
};

} // namespace finale_test
