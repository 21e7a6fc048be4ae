/*
 * Reads the skeleton manifests of one planned folder and works out which files each will produce.
 * A table of writers, filled first with the folder's pictures and sounds, catches two sources of
 * the same file before this code's caller receives the list.
 */
#include "tools/artgen/skeleton_refs.h"

#include <fstream>
#include <map>
#include <sstream>

namespace artgen {
namespace {

// Must name the same files as writeSkeleton(), including its rule for a second page.
std::vector<std::string> outputsOf(const SkeletonManifest& m) {
    std::vector<std::string> out = {m.name + ".json", m.name + ".atlas", m.name + ".png"};
    if (m.packing == SkeletonPacking::TwoPages && m.parts.size() > 1) out.push_back(m.name + "_2.png");
    return out;
}

} // namespace

std::vector<PlannedSkeleton> readSkeletons(const PlannedFolder& folder, const std::filesystem::path& artDir) {
    std::map<std::string, std::string> writer;   // file in the folder -> who writes it
    // Plain assignment is enough, as makePlan() has already refused repeated paths.
    for (const Picture& p : folder.pictures) writer[p.path] = "a picture";
    for (const Sound& s : folder.sounds) writer[s.path] = "a sound";
    std::vector<PlannedSkeleton> out;
    for (const SkeletonRef& ref : folder.skeletons) {
        std::string name = std::filesystem::relative(ref.manifest, artDir).generic_string();
        // A file that cannot be opened leaves the text empty, which the parser then refuses as not
        // JSON.
        std::ifstream in(ref.manifest, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        PlannedSkeleton s{name, {}, {}};
        try {
            s.spec = parseSkeletonManifestText(text.str());
        } catch (const std::exception& e) {
            throw ManifestError(name + ": " + e.what());
        }
        s.outputs = outputsOf(s.spec);
        for (const std::string& file : s.outputs) {
            // Keeps the first writer for the message: a two-page skeleton "a" clashes with a
            // picture "a_2.png".
            auto [it, fresh] = writer.try_emplace(file, "skeleton " + name);
            if (!fresh)
                throw ManifestError("skeleton " + name + " and " + it->second + " both write \"" +
                                    folder.path + "/" + file + "\"");
        }
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace artgen
