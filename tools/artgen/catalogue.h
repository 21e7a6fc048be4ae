// What artgen reads from the game's authored data (resources/JSON/): which stages download their
// resources and at which version, and the endings whose thumbnails and share pictures it draws.
// Every file is optional here: a missing one gives defaults, so art can be generated before the
// data is written. Not the game's own models.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/manifest.h"

namespace artgen {

struct Catalogue {
    bool hasStages = false;
    std::map<std::string, bool> dl;              // stageId -> the record's `dl`, in "stages.json"
    std::vector<std::string> order;              // stage ids in catalogue order
    std::map<std::string, std::string> version;  // stageId -> version, from "image_versions.json"
    struct Ending {
        std::string stageId;
        std::string uniqId;
    };
    std::vector<Ending> endings;                 // from "endings.json"

    // A stage's version: its entry, or "1" when it has none.
    std::string versionOf(const std::string& stageId) const;
    // Whether a stage's folders are downloaded: its record's `dl`, true when it has no record.
    bool downloads(const std::string& stageId) const;
};

// Reads the three files from `jsonDir`; throws ManifestError when one exists but is malformed.
Catalogue readCatalogue(const std::filesystem::path& jsonDir);

// Manifests for the pictures the endings imply: every thumbnail in the default set (centred where
// the end-card popup shows it) and every share picture in its stage's folder.
std::vector<Manifest> endingManifests(const Catalogue& c);

} // namespace artgen
