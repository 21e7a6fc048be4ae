// The menus' world for tests: a host over the generated art and data files with the progress
// loaded and the default positions current, the local server when a test wants one, the app's
// scene manager with a plain scene beneath the overlays, and a record of what the screens asked
// of the ad layer and of scene changes.
#pragma once
#include "engine/host/display_query.h"
#include "game/views/stage_select/stage_select_hooks.h"
#include "support/server_process.h"
#include "support/test_host.h"

#include <memory>
#include <string>
#include <vector>

namespace menus_test {

struct WorldOptions {
    bool server = false;
    bool debug = false;
    std::string platformName = "Linux";
    bool simulator = false;
};

class World {
public:
    static constexpr const char* kBeneath = "menus.beneath";

    explicit World(WorldOptions options = {});
    ~World();

    std::unique_ptr<test::ServerProcess> server;
    std::unique_ptr<test::TestHost> host;
    game::RoadPtr road;
    std::vector<std::string> calls;  // "hide", "display", "goto SCENE", "overlay SCENE"
    int beneathTaps = 0;

    eng::SceneManager& composer() { return host->app().composer(); }
    eng::Native& native() { return host->platform().native(); }
    void advance(double ms) { host->advance(ms); }
    // Shows the plain scene beneath, with a tap counter over the whole screen.
    void enterBeneath();

    std::vector<eng::VisibleObject> visible() const;
    // The topmost visible picture ending with suffix; valid until the next call.
    const eng::VisibleObject* picture(const std::string& suffix);
    bool sees(const std::string& suffix) { return picture(suffix) != nullptr; }
    bool tapImage(const std::string& suffix);
    int count(const std::string& call) const;

private:
    std::vector<eng::VisibleObject> last_;
};

} // namespace menus_test
