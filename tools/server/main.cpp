// Entry of the local game server: reads the command line, binds 127.0.0.1, announces the address
// on the first line of standard output, and serves until the process is ended.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/server/game_server.h"
#include "tools/server/options.h"

int main(int argc, char** argv) {
    std::string error;
    std::optional<server::Options> options = server::parseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << error << '\n' << server::usage();
        return 2;
    }
    // A client that goes away mid-answer must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    server::resolveDefaults(*options, std::filesystem::read_symlink("/proc/self/exe"));
    try {
        server::GameServer game(*options);
        const int port = game.bind();
        if (port < 0) {
            std::cerr << "pell_ridge_server: cannot bind 127.0.0.1:" << options->port << '\n';
            return 1;
        }
        std::cout << "listening on http://127.0.0.1:" << port << "/" << std::endl;
        game.run();
    } catch (const std::exception& e) {
        std::cerr << "pell_ridge_server: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
