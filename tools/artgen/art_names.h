// The names a generation makes, for checking the names the code uses: file paths, folders,
// picture names (a PNG's file name without ".png", as image groups name their pictures),
// skeleton animation and event names. Each belongs to the stage whose folders hold it
// ("images/stages/<id>", "skelo_data/<id>" of a stage of the catalogue or of an archive folder) or
// to everyone (the default set, "audio", "skelo_data/common", the finale's folders), so that a stage's code is checked against its own
// art and the shared art only.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "tools/artgen/plan.h"

namespace artgen {

enum class NameKind { File, Folder, Picture, PicturePattern, Animation, Event };

class ArtNames {
public:
    // stages: the ids whose folders are a stage's own.
    ArtNames(const Plan& plan, const std::filesystem::path& artDir, std::set<std::string> stages);

    // Whether code of `stage` (none: code of no stage, which may use every name) can mean `name`.
    // Files match a generated path they equal or end after a "/"; folders one they equal from the
    // resource root, "images/" or "images/stages/<id>/" (own stage's, for stage code); a picture pattern
    // (a plain word) matches a picture name that contains it; the others match exactly.
    bool knows(NameKind kind, const std::string& name, const std::optional<std::string>& stage) const;
    bool isStage(const std::string& id) const { return stages_.count(id) > 0; }

private:
    struct Sets {
        std::set<std::string> files, folders, pictures, animations, events;
    };
    std::string ownerOf(const std::string& path) const;
    Sets& setsOf(const std::string& path);
    void addFile(const std::string& path);
    static bool knownIn(const Sets& sets, NameKind kind, const std::string& name);

    std::map<std::string, Sets> byOwner_;   // "" holds the shared names
    std::set<std::string> stages_;
};

} // namespace artgen
