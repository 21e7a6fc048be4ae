// Whole-file reading and atomic whole-file writing on real paths, below Files' path checks.
// The write goes to a temporary file in the target's folder, is flushed and synced, and is then
// renamed over the target: readers see the old content or the new, never a part.
#pragma once
#include "engine/io/status.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// A hidden name beside target for work in progress: folder/.name<suffix>.
std::filesystem::path hiddenSibling(const std::filesystem::path& target, std::string_view suffix);

Result<std::string> readWholeFile(const std::filesystem::path& path);
Status writeFileAtomically(const std::filesystem::path& path, std::string_view data);
// Copies one regular file into a new file (fails when the target exists), synced.
Status copyRegularFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace eng
