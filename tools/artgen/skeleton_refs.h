// The skeletons that art manifests name: reads each skeleton manifest (the skeleton generator's
// format) and checks that the files it writes collide with nothing else in its folder. Writing
// the files is the skeleton generator's work (skeleton/skeleton_gen.h).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/plan.h"
#include "tools/artgen/skeleton/skeleton_gen.h"

namespace artgen {

// One skeleton of a folder, read and ready to write.
struct PlannedSkeleton {
    std::string reference;             // as the art manifest names it, for messages
    SkeletonManifest spec;
    std::vector<std::string> outputs;  // file names it writes into the folder
};

// Throws ManifestError for a bad skeleton manifest, or for a file that two skeletons, or a
// skeleton and a picture or sound, would both write.
std::vector<PlannedSkeleton> readSkeletons(const PlannedFolder& folder, const std::filesystem::path& artDir);

} // namespace artgen
