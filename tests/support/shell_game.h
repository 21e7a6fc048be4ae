// ShellGame: the whole game as its shell starts it on a desktop ("linux", first screen the stage
// list), against a local server of its own, over a copy of the build's resources with their
// data. For the tests that play roads of the real game in-process; not a driver run (see
// game_run.h) and no stand-in scenes.
#pragma once
#include "game/app.h"
#include "support/server_process.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

#include <memory>
#include <string>

namespace test {

class ShellGame {
public:
    // folderPrefix names the temporary folder of the run.
    explicit ShellGame(const std::string& folderPrefix);
    ~ShellGame();
    ShellGame(const ShellGame&) = delete;
    ShellGame& operator=(const ShellGame&) = delete;

    TempFolder folder;  // goes after the host and the server
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<TestHost> host;

    game::App& app() { return host->app(); }
    eng::SceneManager& composer() { return app().composer(); }
    bool sees(const std::string& pictureSuffix) const { return host->seesPicture(pictureSuffix); }
    // Taps the centre of the topmost visible picture ending with the suffix; false when none.
    bool tapImage(const std::string& pictureSuffix) { return host->tapPicture(pictureSuffix); }
};

} // namespace test
