// StartedGame: the base of the test worlds for the screens around the stages. A host over the
// generated art and the game's data files with the progress loaded and the default positions
// current, the local server when asked, a record of what the screens asked of the road, and
// what the player sees and taps. Not here: the scenes a world registers, which are its own.
#pragma once
#include "engine/host/display_query.h"
#include "game/models/stage.h"
#include "game/views/stage_select/stage_select_hooks.h"
#include "support/game_data.h"
#include "support/server_process.h"
#include "support/test_host.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

struct StartedGameOptions {
    bool server = false;          // the local server, whose address the app takes
    std::string serverAddress{};  // without the server: the address the app takes ("" none)
    game::BuildFlags buildFlags{};
    DataFiles data{};             // data files in place of the game's own
};

class StartedGame {
public:
    explicit StartedGame(StartedGameOptions options = {});
    ~StartedGame();
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<TestHost> host;
    // "show footer", "remove native_ads", "hide", "display footer", "idle off", "resume on",
    // and with scenes recorded "goto SCENE", "overlay SCENE", "animation SCENE".
    std::vector<std::string> calls;

    // Road hooks that write each ad and interstitial call into calls; given a scene manager,
    // they record each scene change, overlay and replay too and pass it on to it.
    game::StageSelectHooks recordingHooks(eng::SceneManager* scenes = nullptr);

    void advance(double ms) { host->advance(ms); }
    bool advanceUntil(const std::function<bool()>& pred, double ms) { return host->advanceUntil(pred, ms); }

    std::vector<eng::VisibleObject> visible() const;
    bool sees(const std::string& pictureSuffix) const;
    bool seesText(const std::string& part) const;
    // Taps the centre of the topmost visible picture ending with the suffix; false when none.
    bool tapImage(const std::string& pictureSuffix);
    // Downloads a stage straight through its model, waiting for the end.
    bool download(game::Stage& s);

    int count(const std::string& call) const;
    // Index of the first call equal to c at or after from; -1 when none.
    int find(const std::string& c, std::size_t from = 0) const;
};

} // namespace test
