/*
 * Merges the manifests, in the order given, into a map of folders where a file named by several
 * manifests is kept once. makePlan() feeds them to a single Gatherer, whose add() first settles
 * the folder's flags and then claims each file before storing it. The claims and folder owners are
 * shared across manifests, so a later one is compared with whichever named the file or folder
 * first.
 */
#include "tools/artgen/plan.h"

#include "tools/artgen/rel_path.h"

namespace artgen {
namespace {

// Who named a file first, and how, so that a second naming can be compared with it.
struct Claim {
    std::string source;
    nlohmann::json spec;   // unordered, so that key order does not count as a difference
};

class Gatherer {
public:
    Plan plan;

    void add(const Manifest& m) {
        // The reference stays good while claims are made, since the folder's map entry does not
        // move.
        PlannedFolder& f = folderFor(m);
        // Entry i and spec i describe the same picture, so the two lists must run in step; sounds
        // and skeletons below work the same way.
        for (size_t i = 0; i < m.pictures.size(); ++i)
            if (claim(m, m.pictures[i].path, "picture", m.pictureSpecs[i])) f.pictures.push_back(m.pictures[i]);
        for (size_t i = 0; i < m.sounds.size(); ++i)
            if (claim(m, m.sounds[i].path, "sound", m.soundSpecs[i])) f.sounds.push_back(m.sounds[i]);
        // The "skeleton " prefix keeps a skeleton's manifest from being taken for a picture or
        // sound of the same path. The files it will produce are compared later, in
        // readSkeletons().
        for (size_t i = 0; i < m.skeletons.size(); ++i)
            if (claim(m, "skeleton " + m.skeletonSpecs[i]["manifest"].get<std::string>(), "skeleton", m.skeletonSpecs[i]))
                f.skeletons.push_back(m.skeletons[i]);
    }

private:
    std::map<std::string, Claim> claims_;            // by path from the resource root
    std::map<std::string, std::string> folderOwner_; // folder -> first manifest naming it

    PlannedFolder& folderFor(const Manifest& m) {
        auto [it, fresh] = plan.folders.try_emplace(m.folder);
        PlannedFolder& f = it->second;
        if (fresh) {
            f.path = m.folder;
            f.archive = m.archive;
            f.appResources = m.appResources;
            f.served = m.served;
            folderOwner_[m.folder] = m.source;
        } else if (f.archive != m.archive) {
            throw ManifestError(m.source + " and " + folderOwner_[m.folder] + " disagree whether \"" + m.folder +
                                "\" is a stage archive folder");
        } else if (f.appResources != m.appResources) {
            throw ManifestError(m.source + " and " + folderOwner_[m.folder] + " disagree whether \"" + m.folder +
                                "\" ships in the app's resources");
        } else if (f.served != m.served) {
            throw ManifestError(m.source + " and " + folderOwner_[m.folder] + " disagree whether \"" + m.folder +
                                "\" lies in the server's root");
        }
        // Unlike the flags above, this may differ: one manifest asking for positions is enough.
        f.positions = f.positions || m.positions;
        return f;
    }

    // True when the file is new; false when another manifest named it the same way already.
    bool claim(const Manifest& m, const std::string& path, const char* kind, const nlohmann::ordered_json& entry) {
        std::string full = joinRel(m.folder, path);
        // Dumping and parsing again turns the ordered entry into an unordered one. The kind is
        // compared too, so a picture and a sound cannot share a path.
        nlohmann::json spec = {{"kind", kind}, {"archive", m.archive}, {"entry", nlohmann::json::parse(entry.dump())}};
        auto [it, fresh] = claims_.try_emplace(full, Claim{m.source, spec});
        if (fresh) return true;
        const Claim& first = it->second;
        // Within one manifest a repeat is refused even when both entries are equal.
        if (first.source == m.source) throw ManifestError(m.source + " names \"" + full + "\" twice");
        if (first.spec != spec)
            throw ManifestError(m.source + " and " + first.source + " disagree about \"" + full + "\": " +
                                spec["entry"].dump() + " vs " + first.spec["entry"].dump());
        return false;
    }
};

} // namespace

Plan makePlan(const std::vector<Manifest>& manifests) {
    Gatherer g;
    for (const Manifest& m : manifests) g.add(m);
    // A member of a local is not moved implicitly on return; without std::move the whole plan
    // would be copied.
    return std::move(g.plan);
}

} // namespace artgen
