/*
 * Collects the names that a plan's art will have and answers whether a name used in code can mean
 * one of them. The constructor files each picture, sound and skeleton output under its owner, a
 * stage id or "" for shared art, together with the folders above it. Skeleton names, animations
 * and events go to the owner of the folder that declares them. A lookup from stage code then
 * searches the shared sets and that stage's own, and a lookup without a stage searches them all.
 */
#include "tools/artgen/art_names.h"

#include <algorithm>

#include "tools/artgen/rel_path.h"
#include "tools/artgen/skeleton_refs.h"

namespace artgen {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test comes first, as the subtraction would wrap round for a tail longer than the
    // string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool pathKnown(const std::set<std::string>& paths, std::string name) {
    if (name.empty()) return false;
    if (paths.count(name)) return true;
    // The leading slash makes the match start at a whole path part: "bg.png" fits
    // "images/2/bg.png" but not "images/2/mybg.png".
    const std::string tail = name.front() == '/' ? name : "/" + name;
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return endsWith(p, tail); });
}

// A folder as code names it: from the resource root (a skeleton's data folder), or from a picture
// set's folder, the default "images" or a stage's "images/stages/<id>" (an image set's entry).
bool folderKnown(const std::set<std::string>& folders, std::string name) {
    if (!name.empty() && name.back() == '/') name.pop_back();
    if (name.empty()) return false;
    if (folders.count(name) || folders.count("images/" + name)) return true;
    const std::string stages = "images/stages/";
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& f) {
        if (f.rfind(stages, 0) != 0) return false;
        // For "images/stages/7/2/kanojo" the search starts at 14 and finds the slash at 15, so
        // "2/kanojo" is compared with the name.
        const size_t id = f.find('/', stages.size());
        return id != std::string::npos && f.compare(id + 1, std::string::npos, name) == 0;
    });
}

// Only plain words are read as such; a pattern with anchors, wildcards or escapes is let pass.
bool patternFindsAny(const std::set<std::string>& pictures, const std::string& pattern) {
    if (pattern.find_first_of(".^$%") != std::string::npos) return true;
    return std::any_of(pictures.begin(), pictures.end(), [&](const std::string& p) { return p.find(pattern) != std::string::npos; });
}

} // namespace

// The stage whose folders hold a path of the resource root, "" when it is shared.
std::string ArtNames::ownerOf(const std::string& path) const {
    for (std::string kind : {"images/stages/", "skelo_data/"}) {
        if (path.rfind(kind, 0) != 0) continue;
        const size_t end = path.find('/', kind.size());
        // A path may end at the id, as a plan's folder "images/stages/7" does; the rest of the
        // string is then the id. An id outside the stage list, such as "common", counts as shared.
        const std::string id = path.substr(kind.size(), end == std::string::npos ? std::string::npos : end - kind.size());
        return stages_.count(id) ? id : "";
    }
    return "";
}

// Creates the owner's sets on first use.
ArtNames::Sets& ArtNames::setsOf(const std::string& path) { return byOwner_[ownerOf(path)]; }

void ArtNames::addFile(const std::string& path) {
    Sets& sets = setsOf(path);
    sets.files.insert(path);
    // "images/ui/menu/close.png" adds "images", "images/ui" and "images/ui/menu".
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        sets.folders.insert(path.substr(0, slash));
    const std::string file = path.substr(path.rfind('/') + 1);
    // Pictures are kept without their folder, so equal file names of one owner become a single
    // entry.
    if (extensionOf(file) == "png") sets.pictures.insert(file.substr(0, file.size() - 4));
}

ArtNames::ArtNames(const Plan& plan, const std::filesystem::path& artDir, std::set<std::string> stages)
    : stages_(std::move(stages)) {
    // The shared entry must exist even when the plan has no shared art, because the lookup reads
    // it with at(), which throws on a missing key.
    byOwner_[""];
    for (const auto& [path, folder] : plan.folders) {
        const std::string prefix = path.empty() ? "" : path + "/";
        for (const Picture& p : folder.pictures) addFile(prefix + p.path);
        for (const Sound& s : folder.sounds) addFile(prefix + s.path);
        for (const PlannedSkeleton& s : readSkeletons(folder, artDir)) {
            for (const std::string& file : s.outputs) addFile(prefix + file);
            Sets& sets = setsOf(path);
            // An image group shows an inserted skeleton by its group's name, the JSON file's.
            sets.pictures.insert(s.spec.name + ".json");
            for (const SkeletonAnimationSpec& a : s.spec.animations) {
                sets.animations.insert(a.name);
                for (const SkeletonEventSpec& e : a.events) sets.events.insert(e.name);
            }
        }
    }
}

bool ArtNames::knownIn(const Sets& sets, NameKind kind, const std::string& name) {
    switch (kind) {
    case NameKind::File: return pathKnown(sets.files, name);
    case NameKind::Folder: return folderKnown(sets.folders, name);
    case NameKind::Picture: return sets.pictures.count(name) > 0;
    case NameKind::PicturePattern: return patternFindsAny(sets.pictures, name);
    case NameKind::Animation: return sets.animations.count(name) > 0;
    case NameKind::Event: return sets.events.count(name) > 0;
    }
    return false;
}

bool ArtNames::knows(NameKind kind, const std::string& name, const std::optional<std::string>& stage) const {
    // An empty pattern would be found in every picture name, so empty names are refused before the
    // kinds are told apart.
    if (name.empty()) return false;
    if (!stage) {
        return std::any_of(byOwner_.begin(), byOwner_.end(), [&](const auto& o) { return knownIn(o.second, kind, name); });
    }
    if (knownIn(byOwner_.at(""), kind, name)) return true;
    // A stage without generated art has no entry here and is left with the shared names.
    auto own = byOwner_.find(*stage);
    return own != byOwner_.end() && knownIn(own->second, kind, name);
}

} // namespace artgen
