// The names of generated files that the game's code writes out: every string literal ending in
// ".png", ".jpg" or ".mp3". Each must name a file that some manifest (or the endings data)
// generates, or the code asks for art that no build will hold. A literal may be relative to any
// folder (a screen names its pictures under "images/", a stage under its own folder) or be the
// tail of a name built at run time, so it matches a generated path it equals or ends after a "/".
// Names built wholly at run time are not seen; nor are skeleton animation and event names.
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/artgen/plan.h"

namespace artgen {

struct CodeName {
    std::string file;  // the source file, as found under the scanned folder
    int line = 0;
    std::string name;
};

// Every file name literal in the .cpp and .h files under `root`, in file and line order.
std::vector<CodeName> findCodeNames(const std::filesystem::path& root);

// The generated paths of a plan, relative to the resource root (stage archive folders included).
std::set<std::string> plannedPaths(const Plan& plan, const std::filesystem::path& artDir);

// The names that match no generated path.
std::vector<CodeName> unknownNames(const std::vector<CodeName>& names, const std::set<std::string>& paths);

} // namespace artgen
