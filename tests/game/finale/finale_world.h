// The finale's world for tests: a host over the generated art and the game's data, the finale on
// the app's scene manager behind a recording road, a recording start screen and a scene with
// resumeScene for replays to open over.
#pragma once
#include "engine/host/display_query.h"
#include "game/scenes/clear_finale.h"
#include "support/test_host.h"
#include "support/test_stage.h"

#include <string>
#include <vector>

namespace finale_test {

// The start screen as the finale reaches it: the parameters of each show.
class StartStandIn : public eng::Scene {
public:
    std::vector<eng::SceneParams> shown;

protected:
    void show(const eng::SceneEvent& e) override {
        if (e.phase == "will") shown.push_back(e.params);
    }
};

class World {
public:
    // debugSimulator: a debug build in the desktop simulator.
    explicit World(bool debugSimulator = false);

    test::TestHost host;
    game::RoadPtr road;
    std::vector<std::string> calls;  // "goto SCENE", "idle off", "resume on"...

    eng::SceneManager& composer() { return host.app().composer(); }
    game::ClearFinaleScene* finale();
    StartStandIn* start();
    test::ResumableTestScene* beneath();
    // The finale as the all-clear popup leads to it, its show "did" run.
    void enter(const std::string& endType);
    // The finale as the collection replays an end: a modal overlay over the resumable scene.
    void replay(const std::string& animId);
    void advance(double ms) { host.advance(ms); }
    bool advanceUntil(const std::function<bool()>& pred, double ms) { return host.advanceUntil(pred, ms); }
    // The app away in the background for ms (suspend and resume each seen on a frame of its own).
    void away(double ms);

    bool sees(const std::string& pictureSuffix) const;
    bool tapImage(const std::string& pictureSuffix);
    int count(const std::string& call) const;
};

} // namespace finale_test
