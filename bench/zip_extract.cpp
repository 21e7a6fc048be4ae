// Stage-archive extraction: our checked extractor against the system's `unzip`, on the same
// 30 MB, 300-file archive. BM_ExtractVersusUnzip times both in turn each iteration and reports
// unzip_over_ours (above 1: ours is faster).
#include "bench_archive.h"
#include "engine/io/zip_extract.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace fs = std::filesystem;

namespace {

// Members initialise in the order written, so dir must stay above archive, which is built from it.
// bytes is the unpacked size, files times file size.
struct Fixture {
    fs::path dir = bench_io::makeTempDir();
    fs::path archive = dir / "a1.zip";
    std::uintmax_t bytes = 0;
    Fixture() {
        bench_io::makeArchive(archive);
        bytes = static_cast<std::uintmax_t>(bench_io::kFiles) * bench_io::kFileSize;
    }
    ~Fixture() { fs::remove_all(dir); }
};

// Built on first use and removed at exit. The benchmarks below ask for fixture().dir before any
// clock starts, so making the archive is not timed.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Clearing dest comes before the first clock reading, so the extractor starts without old output
// and the removal costs nothing in the figure. A failed extraction throws instead of passing for a
// fast one.
double oursOnce(const fs::path& dest) {
    fs::remove_all(dest);
    auto t0 = std::chrono::steady_clock::now();
    auto r = eng::extractZip(fixture().archive, dest, {"a1/"}, nullptr);
    auto t1 = std::chrono::steady_clock::now();
    if (!r.status) throw std::runtime_error(r.status.message);
    return std::chrono::duration<double>(t1 - t0).count();
}

double unzipOnce(const fs::path& dest) {
    fs::remove_all(dest);
    // -o overwrites without asking, so the run cannot stop at a prompt. The time includes starting
    // the shell and the unzip process.
    std::string cmd = "unzip -q -o '" + fixture().archive.string() + "' -d '" + dest.string() + "'";
    auto t0 = std::chrono::steady_clock::now();
    int rc = std::system(cmd.c_str());
    auto t1 = std::chrono::steady_clock::now();
    if (rc != 0) throw std::runtime_error("unzip failed");
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_ExtractOurs(benchmark::State& state) {
    fs::path dest = fixture().dir / "ours";
    for (auto _ : state) state.SetIterationTime(oursOnce(dest));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().bytes));
}

void BM_ExtractUnzip(benchmark::State& state) {
    fs::path dest = fixture().dir / "unzip";
    for (auto _ : state) state.SetIterationTime(unzipOnce(dest));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().bytes));
}

void BM_ExtractVersusUnzip(benchmark::State& state) {
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        // Both run within one iteration, but just ours becomes the iteration time; unzip shows in
        // the counters alone.
        double a = oursOnce(fixture().dir / "ours");
        double b = unzipOnce(fixture().dir / "unzip");
        ours += a;
        theirs += b;
        state.SetIterationTime(a);
    }
    state.counters["ours_ms"] = benchmark::Counter(1000 * ours / state.iterations());
    state.counters["unzip_ms"] = benchmark::Counter(1000 * theirs / state.iterations());
    // A ratio of totals: 0.9 s against 0.6 s gives 1.5.
    state.counters["unzip_over_ours"] = benchmark::Counter(ours > 0 ? theirs / ours : 0);
}

} // namespace

BENCHMARK(BM_ExtractOurs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractUnzip)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractVersusUnzip)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
