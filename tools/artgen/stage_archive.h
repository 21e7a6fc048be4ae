// Packs one stage folder into the zip archive the game downloads: the archive's root holds one
// folder named like the stage id, with the folder's files, "filelist.txt" (every other file, one
// relative path a line) and "version.txt" (the version, no newline). Not a general zip tool.
#pragma once
#include <filesystem>
#include <string>

namespace artgen {

// Writes "filelist.txt" and "version.txt" into `folder`, then packs it as `zipFile`, whose
// entries are `id` + "/" + each path. Throws std::runtime_error when libzip fails.
void packStageFolder(const std::filesystem::path& folder, const std::string& id, const std::string& version,
                     const std::filesystem::path& zipFile);

// Where the server serves a stage archive, below its root: "zarto/pell_ridge/resources/prod/",
// the version and "/" unless it is empty, the kind ("images/stages" or "skelo_data"), "/", id, ".zip".
std::string archiveServerPath(const std::string& kind, const std::string& id, const std::string& version);

} // namespace artgen
