// One road of the game's executable, played twice against a local server of its own: once on a
// quiet machine and once while every core spins. The server's answers, the reward video, the
// download and its extraction land on the same frames both times, so every dump (the frame
// count included) and every picture come out the same.
#include "support/game_run.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A busy loop on every core for as long as it lives.
class Spinners {
public:
    Spinners() {
        const unsigned n = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) {}
            });
    }
    ~Spinners() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    Spinners(const Spinners&) = delete;
    Spinners& operator=(const Spinners&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// The dumps and screenshots a run left in its folder, by name.
std::map<std::string, std::string> outputs(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".json" && ext != ".png")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// The server is the same for both runs: the web views' addresses name its port.
std::map<std::string, std::string> play(const test::ServerProcess& server, const std::string& name) {
    const test::GameRunFolder dir(name);
    const auto run = dir.run(fs::path(PR_SOURCE_DIR) / "tests/game/determinism/scripts/busy_machine.txt",
                             server.url(), "--seed 7 --ads reward");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return outputs(dir.path());
}

} // namespace

TEST(BusyMachine, ARoadGivesTheSameFramesDumpsAndPicturesWhileEveryCoreIsBusy) {
    const test::ServerProcess server;
    const auto quiet = play(server, "busy_machine_quiet");
    ASSERT_EQ(quiet.size(), 16u) << "every dump and screenshot of the script";
    std::map<std::string, std::string> busy;
    {
        const Spinners load;
        busy = play(server, "busy_machine_busy");
    }
    ASSERT_EQ(busy.size(), quiet.size());
    for (const auto& [name, bytes] : quiet) {
        ASSERT_TRUE(busy.count(name)) << name;
        EXPECT_TRUE(busy.at(name) == bytes) << name << " differs on the busy machine";
    }
}
