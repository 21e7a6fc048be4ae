// An in-process HTTP server on 127.0.0.1 and a free port, whose routes the test sets.
#pragma once
#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace test {

class LoopbackServer {
public:
    httplib::Server server;

    // Call after the routes are set.
    void start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

    // An address on a loopback port that was free a moment ago and that nobody listens on now.
    static std::string closedUrl(const std::string& path) {
        LoopbackServer closed;
        closed.start();
        return closed.url(path);
    }

private:
    int port_ = 0;
    std::thread thread_;
};

} // namespace test
