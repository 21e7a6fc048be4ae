// The whole output of one generation, gathered from every manifest: one entry per folder, with
// each file named once. Gathering is also the checker: a file that one manifest names twice, or
// that two manifests describe differently, stops the generation with both names in the message.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/manifest.h"

namespace artgen {

// Everything generated into one folder of the resources (or of a stage archive).
struct PlannedFolder {
    std::string path;       // relative to the resource root
    bool positions = false;
    bool archive = false;
    bool appResources = false;  // a downloading stage's folder that the app ships all the same
    bool served = false;        // relative to the server's root instead
    std::vector<Picture> pictures;
    std::vector<Sound> sounds;
    std::vector<SkeletonRef> skeletons;
};

struct Plan {
    std::map<std::string, PlannedFolder> folders;   // by path
};

// Gathers and checks; throws ManifestError on the first disagreement.
Plan makePlan(const std::vector<Manifest>& manifests);

} // namespace artgen
