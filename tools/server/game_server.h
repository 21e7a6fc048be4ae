// The local game server: binds 127.0.0.1 only, routes each request to a named endpoint (checked
// form or query, answered from its fixture), to any other fixture file, or to a static file under
// the root folder, and logs every request. Between requests it keeps only the log and the use
// counts of meta files limited by "times".
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/server/options.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class Fixtures;
class RequestLog;
struct Answer;
struct FixtureMeta;
struct Endpoint;

// One running server.
class GameServer {
public:
    explicit GameServer(Options options);
    ~GameServer();

    // Binds 127.0.0.1 at the configured port (0: a free one). The bound port, or -1.
    int bind();

    // Serves until the process ends or stop() is called.
    void run();
    void stop();

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    Answer route(const httplib::Request& request, const std::string& key, nlohmann::ordered_json& entry);
    Answer answerFrom(const std::string& key, const Endpoint* endpoint, const std::string& method);
    // Counts one use of a meta file limited by "times"; false once its uses are spent.
    bool useMeta(const std::string& key, const FixtureMeta& meta);

    Options options_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<Fixtures> fixtures_;
    std::unique_ptr<RequestLog> log_;
    std::mutex usesMutex_;
    std::map<std::string, std::pair<std::string, int>> metaUses_;  // key -> meta version, uses
};

}  // namespace server
