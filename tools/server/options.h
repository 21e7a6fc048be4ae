// Command line of the local game server:
//   pell_ridge_server [--port N] [--root DIR] [--fixtures DIR] [--log FILE]
// Parsing only; defaults that depend on where the binary lies are filled in by resolveDefaults.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace server {

// What the server was asked to do. Empty paths mean "use the default".
struct Options {
    int port = 0;  // 0: any free port
    std::filesystem::path root;
    std::filesystem::path fixtures;
    std::filesystem::path log;  // empty: no log
};

// Parses argv (without the program name). On a bad command line returns nothing and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// Fills in root (<exe dir>/../server_root) and fixtures (<exe dir>/../server_fixtures, else the
// source tree's copy) where the command line left them empty.
void resolveDefaults(Options& options, const std::filesystem::path& executable);

const char* usage();

}  // namespace server
