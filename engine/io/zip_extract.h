// Synchronous, checked zip extraction (libzip), the work behind Unzipper. Every entry is checked
// before anything is written, wherever it lies: plain relative names only (no "..", no absolute
// paths, no backslashes), no links or other special files, no encryption. One bad entry fails the
// whole archive. With a required folder only the entries below it are written; what lies beside
// it (a Mac's "__MACOSX/" and ".DS_Store", another folder) is left aside, and an archive without
// that folder fails. Folders already in the destination are entered only when they are real
// folders, never links. A failure or a cancel part-way removes whatever this extraction created,
// so the destination is left as it was.
#pragma once
#include "engine/io/status.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

struct ExtractOptions {
    // e.g. "a1/": only entries whose names start with it are written, and there must be one;
    // empty: every entry is written
    std::string requiredPrefix;
};

struct ExtractReport {
    Status status;
    std::size_t files = 0;
    std::size_t skipped = 0;  // safe entries left aside, outside the required folder
    std::uint64_t bytes = 0;
    bool cancelled = false;
};

// The destination folder is made when missing. `cancel` may be null.
ExtractReport extractZip(const std::filesystem::path& archive, const std::filesystem::path& destination,
                         const ExtractOptions& options, const std::atomic<bool>* cancel);

} // namespace eng
