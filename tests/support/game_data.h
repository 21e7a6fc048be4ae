// The game's files in a test's resource folder: its data files from the source tree and the
// art the build generated. Not a loader of its own: the app reads them as it always does.
#pragma once
#include "support/test_host.h"

#include <filesystem>
#include <map>
#include <string>

namespace test {

// Data files written in place of the source tree's, by name ("endings.json": its text).
using DataFiles = std::map<std::string, std::string>;

// The text of one of the game's data files in the source tree ("stages.json"...).
std::string sourceDataFile(const std::string& name);

// The catalogue's data files (stages, endings, tutorial, image versions) of the source tree
// written into resources/JSON, then each replacement over its file.
void writeCatalogue(const std::filesystem::path& resources, const DataFiles& replaced = {});

// The build's generated resources hard-linked (or copied) into resources, their JSON folder
// only with withData: the game's files refuse links that lead out of their roots.
void linkBuildResources(const std::filesystem::path& resources, bool withData = false);

// The catalogue written into a host's resources and the progress loaded from it.
void loadCatalogue(TestHost& host, const DataFiles& replaced = {});

// The generated art linked into the host's resource folder, the game's data files, the progress
// loaded and the default positions made current. The art may be hard links: write only new
// files into the resource folder afterwards.
void useGeneratedArt(TestHost& host, const DataFiles& replaced = {});

} // namespace test
