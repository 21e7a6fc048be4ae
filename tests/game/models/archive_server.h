// A loopback HTTP server for the stage download tests: the build's server root (the archives
// artgen packs) under "/real/", a folder of the test's own under "/", a stalling route, and a log
// of every path asked for.
#pragma once
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace models_test {

class ArchiveServer {
public:
    explicit ArchiveServer(const std::filesystem::path& ownRoot) {
        server_.set_mount_point("/real", PR_SERVER_ROOT);
        server_.set_mount_point("/", ownRoot.string());
        server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard lock(mutex_);
            paths_.push_back(req.path);
        });
        // Sends the first bytes of a long body, then nothing until released.
        server_.Get(R"(/stall/.*)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(10000, "application/zip", [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset == 0) return sink.write(std::string(100, 'x').data(), 100);
                std::unique_lock lock(mutex_);
                released_.wait(lock, [this] { return release_; });
                return false;
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ArchiveServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<std::string> paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    void clearPaths() {
        std::lock_guard lock(mutex_);
        paths_.clear();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::vector<std::string> paths_;
};

} // namespace models_test
