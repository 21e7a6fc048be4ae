/*
 * Finds the atlas that goes with a skeleton JSON and reads both into skeleton data. The atlas is
 * parsed first because the JSON reader takes it as an argument.
 */
#include "tools/skeleton_tool/load.h"

#include "engine/skeleton/skeleton_json.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace skeleton_tool {
namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

fs::path findAtlas(const fs::path& json, std::string& error) {
    fs::path beside = json;
    beside.replace_extension(".atlas");
    std::error_code ec;
    if (fs::is_regular_file(beside, ec)) return beside;
    // A bare name such as hero.json has no parent path, so the current folder is searched.
    fs::path folder = json.has_parent_path() ? json.parent_path() : fs::path(".");
    fs::path only;
    int count = 0;
    // If the folder cannot be listed, the iterator is already at its end and the count stays 0.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".atlas") only = entry.path(), ++count;
    // With several candidates none is picked; the empty path tells the caller to show error.
    if (count == 1) return only;
    error = count == 0 ? "no .atlas beside " + json.string() + " (give one with --atlas)"
                       : "more than one .atlas in " + folder.string() + " (give one with --atlas)";
    return {};
}

std::shared_ptr<const eng::skel::SkeletonData> loadExport(const fs::path& json, const fs::path& atlasFile) {
    const fs::path pages = atlasFile.has_parent_path() ? atlasFile.parent_path() : fs::path(".");
    auto atlas = eng::skel::Atlas::parse(readText(atlasFile), [&](eng::skel::AtlasPage& p) {
        // Page names are resolved against the atlas's folder, not the JSON's, as the two may
        // differ.
        p.texturePath = (pages / p.name).string();
    });
    return eng::skel::readSkeletonJson(readText(json), atlas);
}

} // namespace skeleton_tool
