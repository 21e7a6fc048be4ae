// Finding and reading one export: its JSON, its atlas (named, else the .atlas with the JSON's
// base name beside it, else the only .atlas in its folder) and where its page pictures are.
#pragma once
#include "engine/skeleton/skeleton_data.h"

#include <filesystem>
#include <memory>
#include <string>

namespace skeleton_tool {

// The atlas for the JSON file; empty, and why in error, when there is none to take.
std::filesystem::path findAtlas(const std::filesystem::path& json, std::string& error);

// Throws eng::skel::SkeletonError (or std::runtime_error for a file that cannot be read). Page
// pictures are looked for beside the atlas; they need not exist.
std::shared_ptr<const eng::skel::SkeletonData> loadExport(const std::filesystem::path& json,
                                                          const std::filesystem::path& atlas);

} // namespace skeleton_tool
