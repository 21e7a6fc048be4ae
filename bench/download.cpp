// Loopback download speed: the 30 MB stage-style archive served from memory by an in-process
// HTTP server and fetched with the engine's Http into a file, polled like the frame loop would.
#include "bench_archive.h"
#include "engine/io/file_io.h"
#include "engine/io/files.h"
#include "engine/net/http.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Times whole transfers of one archive over the loopback interface. The archive is read into
// memory once, so the server's handler does no disk reads while the loop runs. Each iteration
// starts a download, then pumps the client's events until the callback sees the "ended" phase, and
// checks the result before the next one starts.
void BM_LoopbackDownload(benchmark::State& state) {
    fs::path dir = bench_io::makeTempDir();
    bench_io::makeArchive(dir / "a1.zip");
    const std::string body = eng::readWholeFile(dir / "a1.zip").value;

    httplib::Server server;
    server.Get("/a1.zip", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/zip"); });
    // Binding before the thread starts makes the port known here; listen_after_bind then blocks
    // that thread until stop().
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    eng::ErrorRoute route;
    eng::Files files(eng::FileRoots::under(dir / "data", dir));
    eng::Http http(route, files);
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/a1.zip";
    for (auto _ : state) {
        bool done = false;
        eng::NetworkEvent end;
        http.download(url, "GET", eng::BaseDir::Temporary, "a1.zip", {}, [&](const eng::NetworkEvent& e) {
            if (e.phase == "ended") {
                end = e;
                done = true;
            }
        });
        while (!done) {
            http.waitForEvents(std::chrono::milliseconds(5));
            http.poll();
        }
        // The size check keeps a truncated transfer from counting as a fast one.
        if (end.isError || end.bytesTransferred != static_cast<std::int64_t>(body.size()))
            throw std::runtime_error("download failed: " + end.errorMessage);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
    // Stopping first lets the listening call return; join would otherwise wait forever.
    server.stop();
    serving.join();
    fs::remove_all(dir);
}

} // namespace

// Real time is reported because this thread mostly waits, which CPU time would hardly show.
BENCHMARK(BM_LoopbackDownload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
