// Starts the local game server (bin/pell_ridge_server of the build) for a test: on a free loopback
// port, with its own copy of the built-in fixtures and its own request log, in a temporary folder
// that goes with it. The destructor ends the server. Not a server itself and not thread-safe.
#pragma once

#include "support/temp_folder.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

// How to start the server; empty paths take the defaults named beside them.
struct ServerProcessOptions {
    std::filesystem::path fixturesDir;  // a fresh copy of tools/server/fixtures
    std::filesystem::path rootDir;      // the build's server_root (the stage archives)
    std::filesystem::path logFile;      // requests.jsonl in the temporary folder
    int port = 0;                       // 0: a free port
    bool defaultPaths = false;          // pass no --root and --fixtures, as scripts/run does
};

// One running server process.
class ServerProcess {
public:
    explicit ServerProcess(ServerProcessOptions options = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // "http://127.0.0.1:PORT/", the address the game takes as --server.
    const std::string& url() const { return url_; }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    const std::filesystem::path& fixturesDir() const { return fixturesDir_; }
    const std::filesystem::path& logFile() const { return logFile_; }

    // Replaces or adds the answer of a path key such as "zarto/pell_ridge/ads/init.php"; the
    // server reads it at the next request.
    void setFixture(const std::string& key, const std::string& body) const;
    // Writes "<key>.meta.json" (status, delay_ms, content_type, body, stall_after_bytes, stall_ms).
    void setMeta(const std::string& key, const nlohmann::json& meta) const;

    // Every request logged so far, oldest first.
    std::vector<nlohmann::json> requests() const;

private:
    TempFolder temp_;  // goes after the process has ended
    std::filesystem::path fixturesDir_;
    std::filesystem::path logFile_;
    std::string url_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace test
