// The local game server's answers a second under 100 clients that each keep one connection alive,
// beside the same run with a fresh connection per request. Runs the built pell_ridge_server (beside
// this program in bin/) on a free port with its default fixtures and no request log.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kClients = 100;
constexpr auto kRunTime = std::chrono::seconds(2);
constexpr const char* kPath = "/zarto/status.html";

// The server process, its port read from its first line.
class ServerRun {
public:
    ServerRun() {
        const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "pell_ridge_server";
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = binary.string();
        char* argv[] = {program.data(), nullptr};
        const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (failed) throw std::runtime_error("cannot start " + program);
        FILE* lines = fdopen(out[0], "r");
        char first[128] = {};
        if (!std::fgets(first, sizeof first, lines) || std::sscanf(first, "listening on http://127.0.0.1:%d/", &port_) != 1) {
            throw std::runtime_error("the server did not announce its address");
        }
        fclose(lines);
    }
    ~ServerRun() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// Every client asks for the same small page as fast as it is answered, for kRunTime.
void askFromAllClients(benchmark::State& state, bool keepAlive) {
    ServerRun server;
    for (auto _ : state) {
        std::atomic<long> answers = 0, failures = 0;
        const auto end = std::chrono::steady_clock::now() + kRunTime;
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.emplace_back([&] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_keep_alive(keepAlive);
                while (std::chrono::steady_clock::now() < end) {
                    httplib::Result answer = client.Get(kPath);
                    (answer && answer->status == 200 ? answers : failures)++;
                }
            });
        }
        for (std::thread& client : clients) client.join();
        state.SetIterationTime(std::chrono::duration<double>(kRunTime).count());
        state.counters["answers_per_s"] = static_cast<double>(answers) / std::chrono::duration<double>(kRunTime).count();
        state.counters["failures"] = static_cast<double>(failures);
    }
}

void BM_ServerKeptAliveConnections(benchmark::State& state) { askFromAllClients(state, true); }
void BM_ServerFreshConnections(benchmark::State& state) { askFromAllClients(state, false); }

}  // namespace

BENCHMARK(BM_ServerKeptAliveConnections)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ServerFreshConnections)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
