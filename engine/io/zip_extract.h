// Synchronous, checked zip extraction (libzip), the work behind Unzipper. Every entry is checked
// before anything is written: plain relative names only (no "..", no absolute paths, no
// backslashes), no links or other special files, no encryption, and optionally everything below
// one top-level folder. One bad entry fails the whole archive. A failure or a cancel part-way
// removes whatever this extraction created, so the destination is left as it was.
#pragma once
#include "engine/io/status.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

struct ExtractOptions {
    std::string requiredPrefix;  // e.g. "a1/": every entry must lie below it; empty: no rule
};

struct ExtractReport {
    Status status;
    std::size_t files = 0;
    std::uint64_t bytes = 0;
    bool cancelled = false;
};

// The destination folder is made when missing. `cancel` may be null.
ExtractReport extractZip(const std::filesystem::path& archive, const std::filesystem::path& destination,
                         const ExtractOptions& options, const std::atomic<bool>* cancel);

} // namespace eng
