// The busiest moments of the game's stages, beside a peer engine.
// Every ending script of every stage (tests/stages/<id>/scripts/) is played by the game's
// executable under the driver against a local server, with `probe watch` noting the busiest
// frame of the ending's moves (display objects + tweens + timers alive). The three stages whose
// busiest frames are the busiest are played again, and the 120 frames up to a few after that
// frame, counted from the same moves, are timed: one frame's update
// and its software render (medians, then the median of three runs). Beside each, in the same
// run, headless Godot 3 (godot3-server) runs shared/peers/godot/bench.gd with the same counts
// of pictures, tweens and timers; its cost of one frame is the wall time of 6001 frames less
// that of one, over 6000. Our engine also runs the peer's own scene with the same counts
// (bench/peer_scene.h), so engine stands beside engine, and apart from that what the stage's own
// content (skeletons, steps, listeners) costs over a plain scene of its size.
// Without godot3-server the peer's counters are left out.
// Counters per stage: objects, tweens, timers, update_us, render_us, ours_on_peer_scene_us,
// content_us (update_us less ours_on_peer_scene_us), peer_us, update_per_peer and
// engine_per_peer (ours_on_peer_scene_us over peer_us).
#include "bench/peer_scene.h"
#include "support/script_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kGroupSize = 4;  // the stage list opens the stages four at a time
constexpr int kWindowFrames = 120;
constexpr int kRuns = 3;
constexpr int kPeerRuns = 5;  // the peer's figure is a difference of two runs: noisier

struct StageScript {
    std::string stage;
    std::size_t index = 0;     // in the catalogue
    std::size_t groupEnd = 0;  // one past the last stage of its group
    fs::path script;
};

struct Peak {
    StageScript where;
    long frame = 0;  // after the ending's moves began
    std::size_t objects = 0, tweens = 0, timers = 0;
    std::size_t load() const { return objects + tweens + timers; }
};

std::vector<std::string> catalogue() {
    std::ifstream in(fs::path(PR_BUILD_RESOURCES) / "JSON" / "stages.json");
    std::vector<std::string> ids;
    for (const auto& s : nlohmann::json::parse(in)) ids.push_back(s.at("stageId").get<std::string>());
    return ids;
}

// An ending's script starts from a fresh game with the stage's opening; the other files in the
// folder are pieces that scripts include.
bool startsWithOpening(const fs::path& script) {
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        return line == "include opening.txt";
    }
    return false;
}

std::vector<StageScript> endingScripts() {
    const auto ids = catalogue();
    std::vector<StageScript> out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const fs::path dir = fs::path(PR_SOURCE_DIR) / "tests/stages" / ids[i] / "scripts";
        if (!fs::is_directory(dir)) continue;
        for (const auto& f : fs::directory_iterator(dir))
            if (f.path().extension() == ".txt" && startsWithOpening(f.path()))
                out.push_back({ids[i], i, std::min((i / kGroupSize + 1) * kGroupSize, ids.size()), f.path()});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.script < b.script; });
    return out;
}

std::optional<nlohmann::json> readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    return nlohmann::json::parse(in, nullptr, false);
}

// Plays text (which includes the stage's script) from the data the stage's group needs.
std::optional<nlohmann::json> play(const test::ServerProcess& server, const StageScript& s, const std::string& text,
                                   const std::string& output) {
    test::GameRunFolder folder("stage_peaks");
    if (s.index >= kGroupSize) {
        const std::size_t from = s.index / kGroupSize * kGroupSize;
        test::openStages(from, s.groupEnd)(folder.dataDir());
    }
    const auto result = folder.runText(text, server.url(), "--seed 1");
    if (result.exitCode != 0) {
        std::cerr << s.script.string() << " did not pass:\n" << result.output << "\n";
        return std::nullopt;
    }
    return readJson(folder.path() / output);
}

// The ending's script with probe lines before its moves (its "include play/..." line), its
// includes made absolute. Frames are counted from there: the download before the stage takes as
// long as the machine lets it.
std::string withProbe(const StageScript& s, const std::string& probe) {
    std::ifstream in(s.script);
    std::string out;
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("include ", 0) == 0) {
            const std::string target = line.substr(8);
            if (!placed && target.rfind("play/", 0) == 0) {
                out += probe;
                placed = true;
            }
            line = "include " + (s.script.parent_path() / target).string();
        }
        out += line + "\n";
    }
    return placed ? out : probe + out;
}

std::optional<Peak> peakOf(const test::ServerProcess& server, const StageScript& s) {
    auto j = play(server, s, withProbe(s, "probe watch\n") + "probe peak peak.json\n", "peak.json");
    if (!j || j->is_discarded()) return std::nullopt;
    return Peak{s, j->at("sinceWatch").get<long>(), j->at("objects").get<std::size_t>(), j->at("tweens").get<std::size_t>(),
                j->at("timers").get<std::size_t>()};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct FrameCost {
    double updateMicros = 0, renderMicros = 0;
};

std::optional<FrameCost> frameCostAt(const test::ServerProcess& server, const Peak& p) {
    // The window ends a few frames after the peak; the run goes on a second past the script so
    // that a peak on its last frame still has its window.
    const long from = std::max(0L, p.frame - kWindowFrames + 5);
    std::vector<double> update, render;
    for (int r = 0; r < kRuns; ++r) {
        auto j = play(server, p.where,
                      withProbe(p.where, "probe after " + std::to_string(from) + " " + std::to_string(kWindowFrames) +
                                             " window.json\n") +
                          "wait 1000\n",
                      "window.json");
        if (!j || j->is_discarded()) return std::nullopt;
        update.push_back(j->at("updateMicros").get<double>());
        render.push_back(j->at("renderMicros").get<double>());
    }
    return FrameCost{median(update), median(render)};
}

// One frame's update of our engine on the peer's scene with the peak's counts, in microseconds
// (no renderer: the stage's update_us leaves the render out too).
double oursOnPeerScene(const Peak& p) {
    constexpr int kFrames = 6000;
    std::vector<double> costs;
    for (int r = 0; r < kRuns; ++r) {
        bench::PeerScene scene(static_cast<int>(p.objects), static_cast<int>(p.tweens), static_cast<int>(p.timers));
        for (int i = 0; i < 60; ++i) scene.step();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) scene.step();
        const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        costs.push_back(micros / kFrames);
    }
    return median(costs);
}

// Seconds the peer takes for `frames` frames, start-up included.
std::optional<double> peerSeconds(const Peak& p, int frames) {
    const fs::path gd = fs::path(PR_SOURCE_DIR) / "../shared/peers/godot/bench.gd";
    // The peer writes a logs/ folder where it runs: a folder of its own, not the checkout.
    const fs::path where = fs::temp_directory_path() / "pell_ridge_peer";
    fs::create_directories(where);
    const std::string cmd = "cd '" + where.string() + "' && godot3-server --fixed-fps 60 -s '" + gd.string() + "' --n=" + std::to_string(p.objects) +
                            " --m=" + std::to_string(p.tweens) + " --t=" + std::to_string(p.timers) +
                            " --f=" + std::to_string(frames) + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) return std::nullopt;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::optional<double> peerFrameMicros(const Peak& p) {
    if (std::system("command -v godot3-server >/dev/null 2>&1") != 0 || !fs::exists(fs::path(PR_SOURCE_DIR) / "../shared/peers/godot/bench.gd"))
        return std::nullopt;
    std::vector<double> costs;
    for (int r = 0; r < kPeerRuns; ++r) {
        auto one = peerSeconds(p, 1), many = peerSeconds(p, 6001);
        if (!one || !many) return std::nullopt;
        costs.push_back((*many - *one) / 6000 * 1e6);
    }
    return median(costs);
}

// The busiest frame of each stage, the busiest three stages first.
std::vector<Peak> busiestStages(const test::ServerProcess& server) {
    std::map<std::string, Peak> best;
    for (const auto& s : endingScripts()) {
        auto p = peakOf(server, s);
        if (!p) continue;
        auto it = best.find(s.stage);
        if (it == best.end() || p->load() > it->second.load()) best.insert_or_assign(s.stage, *p);
    }
    std::vector<Peak> peaks;
    for (auto& [id, p] : best) peaks.push_back(p);
    std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.load() > b.load(); });
    if (peaks.size() > 3) peaks.resize(3);
    return peaks;
}

void BM_BusiestFrame(benchmark::State& state, const test::ServerProcess* server, Peak peak) {
    std::optional<FrameCost> cost;
    for (auto _ : state) {
        cost = frameCostAt(*server, peak);
        if (!cost) {
            state.SkipWithError("the stage's script did not play");
            return;
        }
        state.SetIterationTime(cost->updateMicros / 1e6);
    }
    state.counters["objects"] = static_cast<double>(peak.objects);
    state.counters["tweens"] = static_cast<double>(peak.tweens);
    state.counters["timers"] = static_cast<double>(peak.timers);
    state.counters["update_us"] = cost->updateMicros;
    state.counters["render_us"] = cost->renderMicros;
    const double ours = oursOnPeerScene(peak);
    state.counters["ours_on_peer_scene_us"] = ours;
    state.counters["content_us"] = cost->updateMicros - ours;
    if (auto peer = peerFrameMicros(peak)) {
        state.counters["peer_us"] = *peer;
        state.counters["update_per_peer"] = *peer > 0 ? cost->updateMicros / *peer : 0;
        state.counters["engine_per_peer"] = *peer > 0 ? ours / *peer : 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const test::ServerProcess server;
    for (const Peak& p : busiestStages(server)) {
        const std::string name = "BM_BusiestFrame/" + p.where.stage + "/" + p.where.script.stem().string();
        benchmark::RegisterBenchmark(name.c_str(), BM_BusiestFrame, &server, p)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
