// The whole run to the start screen: the game's executable under the driver, headless, from a
// fresh data folder, with a script that ends at the first frame of the start screen (the first
// change lands a frame plus the 175 ms fade-in after start-up, inside the script's 200 ms of
// virtual time). Each iteration is one process, timed
// from its start to its exit, so the figure is an upper bound of start to first frame; the
// counter peak_rss_mb is the process's peak resident memory. Run with --benchmark_repetitions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path gameBinary() { return fs::read_symlink("/proc/self/exe").parent_path() / "pell_ridge"; }

struct RunResult {
    double seconds;
    long peakKb;
    int status;
};

RunResult runOnce(const fs::path& script, const fs::path& data) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::string exe = gameBinary().string(), s = script.string(), d = data.string();
        execl(exe.c_str(), exe.c_str(), "--headless", "--script", s.c_str(), "--data-dir", d.c_str(), (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

void BM_StartToStartScreen(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "bench_startup_XXXXXX").string();
    fs::path dir = ::mkdtemp(tmpl.data());
    fs::path script = dir / "script.txt";
    std::ofstream(script) << "wait 200\nexpect scene scenes.start\n";
    long peak = 0;
    for (auto _ : state) {
        fs::remove_all(dir / "data");
        RunResult r = runOnce(script, dir / "data");
        if (r.status != 0) {
            state.SkipWithError("the game did not reach the start screen");
            break;
        }
        state.SetIterationTime(r.seconds);
        peak = std::max(peak, r.peakKb);
    }
    state.counters["peak_rss_mb"] = static_cast<double>(peak) / 1024.0;
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_StartToStartScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
