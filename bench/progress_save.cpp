// Progress saves and stage downloads as the player meets them.
// - BM_SaveEndings: one save of the game's "endings.json" (57 records), flushed and renamed; on
//   the system's temporary folder (argument 0) and, where there is one, on /dev/shm (argument 1),
//   which shows the cost of the code apart from the disk's sync.
// - BM_StageDownload: a forced download of one stage whose two archives hold 30 MB together,
//   from a loopback server, unpacked, moved into place and checked against the file list.
// - BM_CurlUnzip: the same two archives fetched with curl and unpacked with unzip, side by side.
#include "bench_archive.h"
#include "engine/io/file_io.h"
#include "engine/io/files.h"
#include "engine/io/unzipper.h"
#include "engine/net/http.h"
#include "game/models/ending_model.h"
#include "game/models/stage_model.h"
#include "game/models/tutorial.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Measures saving and downloading through the game's own models, with a shell pipeline as the
// yardstick for the download. Each benchmark first builds its input in a scratch folder and then
// times only its loop. The two download benchmarks share a site object that builds both archives,
// serves them from memory and cleans up when it goes out of scope. Setup problems throw, while an
// unavailable folder or a failing shell command marks the benchmark as skipped with an error.
void writeOrThrow(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    if (!eng::writeFileAtomically(p, data)) throw std::runtime_error("cannot write " + p.string());
}

// Does the same as makeTempDir, but below a parent the caller picks, which is what lets the save
// run on /dev/shm.
fs::path tempDirIn(const fs::path& parent) {
    std::string tmpl = (parent / "pr_bench_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed in " + parent.string());
    return tmpl;
}

void BM_SaveEndings(benchmark::State& state) {
    bool memory = state.range(0) == 1;
    if (memory && !fs::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    fs::path dir = memory ? tempDirIn("/dev/shm") : bench_io::makeTempDir();
    // The list is copied into the scratch folder, which also holds both file roots, so the
    // benchmark works on its own copy and not on the source tree's.
    writeOrThrow(dir / "res/JSON/endings.json",
                 eng::readWholeFile(fs::path(PR_SOURCE_DIR) / "resources/JSON/endings.json").value);
    eng::Files files(eng::FileRoots::under(dir / "data", dir / "res"));
    eng::VirtualClock clock;
    game::ModelServices services(files, clock);
    game::ModelSettings settings;
    game::EndingModel endings(services, settings);
    endings.load();
    // An empty or partly loaded list would make the save look cheaper than it is, so the record
    // count is checked before timing.
    if (endings.getList().size() != 57) throw std::runtime_error("expected 57 endings");
    for (auto _ : state)
        if (!endings.save()) throw std::runtime_error("save failed");
    fs::remove_all(dir);
}

// One stage archive: "<id>/" with half of the benchmark files, "filelist.txt" and "version.txt".
std::string stageArchive(const fs::path& dir, const std::string& name, int first) {
    fs::path path = dir / name;
    eng::ZipWriter w(path);
    std::string list;
    // The step of 2 keeps one kind of content per archive: first = 0 packs 0, 2, ... 298, all
    // noise, and first = 1 packs 1, 3, ... 299, all repetitive text, 150 files each.
    for (int i = first; i < bench_io::kFiles; i += 2) {
        std::string rel = "pics/pic" + std::to_string(i) + ".png";
        if (!w.addFile("a1/" + rel, bench_io::fileContent(i))) throw std::runtime_error("zip");
        // List entries are relative to the stage folder, one per line: the zip entry
        // "a1/pics/pic0.png" is listed as "pics/pic0.png".
        list += rel + "\n";
    }
    w.addFile("a1/filelist.txt", list);
    w.addFile("a1/version.txt", "1");
    if (!w.close()) throw std::runtime_error("zip");
    return eng::readWholeFile(path).value;
}

// Member order matters: dir must exist before the two archives are written into it, and both
// strings are complete before the server can hand them out. The handlers capture this, so the
// object must stay where it was built.
struct ArchiveSite {
    fs::path dir = bench_io::makeTempDir();
    std::string images = stageArchive(dir, "images.zip", 0);
    std::string skelo = stageArchive(dir, "skelo.zip", 1);
    httplib::Server server;
    std::thread serving;
    int port = 0;

    ArchiveSite() {
        server.Get("/res/1/images/stages/a1.zip",
                   [this](const httplib::Request&, httplib::Response& r) { r.set_content(images, "application/zip"); });
        server.Get("/res/1/skelo_data/a1.zip",
                   [this](const httplib::Request&, httplib::Response& r) { r.set_content(skelo, "application/zip"); });
        // The port is stored before the thread starts, and the constructor returns only once the
        // server is running, so url() is usable straight away.
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ArchiveSite() {
        // The thread must be joined before its member is destroyed, as destroying a joinable
        // std::thread ends the program; stop() is what lets it finish.
        server.stop();
        serving.join();
        fs::remove_all(dir);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    std::int64_t bytes() const { return static_cast<std::int64_t>(images.size() + skelo.size()); }
};

void BM_StageDownload(benchmark::State& state) {
    // Declared first and so destroyed last: the server and the folder outlive the client, the
    // unzipper and the models below.
    ArchiveSite site;
    fs::path res = site.dir / "res/JSON";
    writeOrThrow(res / "stages.json", R"([{"stageId":"a1","name":"a","unlocked":false,"cleared":false,"dl":true}])");
    // The version here is the same "1" that version.txt holds in both archives and that appears in
    // the served paths.
    writeOrThrow(res / "image_versions.json", R"([{"stageId":"a1","version":"1"}])");
    writeOrThrow(res / "endings.json", "[]");
    writeOrThrow(res / "tutorial.json", "{}");

    eng::ErrorRoute route;
    eng::Files files(eng::FileRoots::under(site.dir / "data", site.dir / "res"));
    eng::Http http(route, files);
    eng::Unzipper unzipper(route, files);
    eng::RealClock clock;
    game::ModelServices services(files, clock);
    services.http = &http;
    services.unzipper = &unzipper;
    game::ModelSettings settings;
    settings.resourcesUrl = site.url("/res/");
    game::EndingModel endings(services, settings);
    game::Tutorial tutorial(services);
    game::StageModel stages(services, settings, endings, tutorial);
    stages.load();
    game::Stage* stage = stages.findById("a1");

    // Empty means still running. The listeners are added once, outside the loop, so iterations
    // don't pile up further ones.
    std::string outcome;
    stage->addEventListener("dl_done", [&](const game::StageEvent&) { outcome = "done"; });
    stage->addEventListener("dl_failure", [&](const game::StageEvent&) { outcome = "failure"; });
    for (auto _ : state) {
        // Cleared before the download starts: a leftover "done" would end the wait at once, and
        // clearing after the call could lose a result reported during it.
        outcome.clear();
        stage->downloadResource(true);
        // Fetching and unpacking each have their own event queue, and both are pumped in turn
        // until the stage reports an outcome.
        while (outcome.empty()) {
            http.waitForEvents(std::chrono::milliseconds(1));
            http.poll();
            unzipper.waitForEvents(std::chrono::milliseconds(1));
            unzipper.poll();
        }
        if (outcome != "done") throw std::runtime_error("stage download failed");
    }
    // Bytes are the compressed archive sizes, not the unpacked ones, in line with BM_CurlUnzip.
    state.SetBytesProcessed(state.iterations() * site.bytes());
}

void BM_CurlUnzip(benchmark::State& state) {
    ArchiveSite site;
    fs::path out = site.dir / "curl";
    // One command line is built up front and reused. Its parts are joined with &&, so the first
    // failure stops the rest and gives a non-zero status; curl's -f turns an HTTP error into such
    // a failure instead of saving the error page as a zip.
    std::string cmd;
    for (auto [path, name] : {std::pair{"/res/1/images/stages/a1.zip", "images"}, {"/res/1/skelo_data/a1.zip", "skelo"}}) {
        std::string zip = (out / (std::string(name) + ".zip")).string();
        std::string to = (out / name).string();
        cmd += "curl -s -f -o '" + zip + "' '" + site.url(path) + "' && unzip -q -o '" + zip + "' -d '" + to + "' && ";
    }
    // Each archive's part ends in "&& ", so the chain needs one last command that succeeds.
    cmd += "true";
    for (auto _ : state) {
        // Clearing the previous output happens inside the timed loop, so it is part of the
        // reported time.
        fs::remove_all(out);
        fs::create_directories(out);
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("curl or unzip failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * site.bytes());
}

} // namespace

// Wall time is used here and below because much of the work is waiting: on the disk, on other
// threads or on child processes.
BENCHMARK(BM_SaveEndings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_StageDownload)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_CurlUnzip)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK_MAIN();
