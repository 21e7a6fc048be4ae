// The archive both IO benchmarks use: 300 files, about 30 MB, half incompressible noise and half
// repetitive text, below one top-level folder like a stage archive.
#pragma once
#include "engine/io/zip_writer.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace bench_io {

// Supplies the test data in steps that a benchmark calls in order: a fresh temporary folder, then
// a zip written into it from generated contents. Each entry's contents depend only on its index,
// so repeated runs pack the same data. Any failed step throws.
constexpr int kFiles = 300;
constexpr std::size_t kFileSize = 100 * 1024;

inline std::string fileContent(int i) {
    std::string s(kFileSize, '\0');
    if (i % 2 == 0) {
        // Unsigned arithmetic wraps by definition, so every even index has its own repeatable
        // noise; i = 0 starts from seed 1.
        unsigned seed = static_cast<unsigned>(i) * 2654435761u + 1;
        for (auto& c : s) {
            seed = seed * 1103515245u + 12345u;
            c = static_cast<char>(seed >> 16);
        }
    } else {
        const std::string line = "frame " + std::to_string(i) + ": x=120 y=340 alpha=1 rotation=0\n";
        for (std::size_t k = 0; k < s.size(); ++k) s[k] = line[k % line.size()];
    }
    return s;
}

inline void makeArchive(const std::filesystem::path& path) {
    eng::ZipWriter w(path);
    for (int i = 0; i < kFiles; ++i) {
        auto s = w.addFile("a1/images/pic" + std::to_string(i) + ".png", fileContent(i));
        if (!s) throw std::runtime_error(s.message);
    }
    auto s = w.close();
    if (!s) throw std::runtime_error(s.message);
}

inline std::filesystem::path makeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pr_bench_XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl then holds the real folder name; removing the
    // folder is left to the caller.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

} // namespace bench_io
