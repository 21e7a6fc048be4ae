/*
 * Builds the game in order of need: resources, server, then the host that takes the server's
 * address. The platform and first scene are set before startUp, so that it starts with them.
 */
#include "support/shell_game.h"

#include "support/game_data.h"

namespace test {

ShellGame::ShellGame(const std::string& folderPrefix) : folder(folderPrefix) {
    const std::filesystem::path res = folder.path() / "resources";
    linkBuildResources(res, true);
    server = std::make_unique<ServerProcess>();
    host = std::make_unique<TestHost>(TestHostOptions{server->url(), res, {}});
    host->platform().info().platform = "linux";
    app().settings.firstScene = "stage_list";
    app().startUp();
}

// The host goes before the server it talks to.
ShellGame::~ShellGame() {
    host.reset();
    server.reset();
}

} // namespace test
