// Writes a folder's "positions.json": one member per positioned PNG, its path relative to the
// folder as key and its centre as {"x", "y"}, in path order so that rebuilds give the same file.
#pragma once
#include <filesystem>
#include <vector>

#include "tools/artgen/manifest.h"

namespace artgen {

void writePositions(const std::vector<Picture>& pictures, const std::filesystem::path& file);

} // namespace artgen
