// Art manifests: the JSON files under resources/art/ that say which placeholder pictures, sounds and
// skeletons a folder of the game's resources holds. This module reads and validates manifests one
// at a time; comparing them is plan.h's work, and it generates nothing.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace artgen {

// A manifest that cannot be used; the message names the file and the entry.
struct ManifestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// One placeholder picture: a box of `color` with a darker border and its path written on it.
struct Picture {
    std::string path;             // relative to the manifest's folder
    std::optional<double> x, y;   // centre in content units, listed in the folder's positions file
    int w = 0, h = 0;
    Rgba color;
    bool jpeg = false;
    bool label = true;
    int hole = 0;                 // radius of a black disc at the centre (a mask's opening); 0: none
};

// One sound: a soft tone of `ms` milliseconds, encoded as MP3.
struct Sound {
    std::string path;
    int ms = 0;
};

// A skeleton whose data the skeleton generator writes into the manifest's folder.
struct SkeletonRef {
    std::filesystem::path manifest;   // the skeleton manifest, resolved against resources/art/
};

struct Manifest {
    std::string source;     // the file's name under resources/art/, for messages
    std::string folder;     // relative to the resource root; "" is the root itself
    bool positions = false; // write the folder's "positions.json" from the pictures' centres
    bool archive = false;   // a downloadable stage folder: packed into its archive, not shipped
    // A stage folder shipped in the app's resources although the stage downloads its own (the
    // skeletons a stage loads from the resource directory); never an archive.
    bool appResources = false;
    // A folder of the server's root (pictures the server hands out by address), not the app's.
    bool served = false;
    std::vector<Picture> pictures;
    std::vector<Sound> sounds;
    std::vector<SkeletonRef> skeletons;
    // Each entry as written, keyed like `pictures` etc., so that two manifests can be compared.
    std::vector<nlohmann::ordered_json> pictureSpecs, soundSpecs, skeletonSpecs;
};

// The one manifest that describes sounds, for every screen and stage alike: a sound is written
// once however many stages play it.
inline constexpr const char* kSoundRegistry = "audio.json";

// Reads one manifest; `artDir` resolves skeleton references, `source` names it in messages.
Manifest parseManifest(const nlohmann::ordered_json& doc, const std::string& source,
                       const std::filesystem::path& artDir);

// Every manifest under `artDir` ("*.json" at any depth, except the skeleton manifests under
// "skeletons/"), in path order.
std::vector<Manifest> loadManifests(const std::filesystem::path& artDir);

// A stage folder's id and archive kind ("images/stages/<id>" or "skelo_data/<id>").
struct StageFolder {
    std::string kind;   // "images/stages" or "skelo_data"
    std::string id;
};
std::optional<StageFolder> stageFolderOf(const std::string& folder);

Rgba parseColor(const std::string& text);

} // namespace artgen
