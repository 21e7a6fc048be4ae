/*
 * Reads the stage, version and ending records from the data folder and turns the endings into
 * manifests for the pictures they need. Reading checks each record as it goes and throws on the
 * first bad one, with its file and index in the message. The ids are held to plain names at that
 * point, because the manifest step joins them into paths without looking at them again. That step
 * gives one manifest for all thumbnails and one per stage folder for the share pictures.
 */
#include "tools/artgen/catalogue.h"

#include <fstream>

#include "tools/artgen/rel_path.h"

namespace artgen {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kThumbSize = 180;   // the end card sizes it to the secret picture anyway
constexpr int kShareSize = 600;

// Only a missing file gives nullopt. An empty file is not valid JSON and throws, so a file cut
// short is not taken for absent data.
std::optional<Json> readJson(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw ManifestError("JSON/" + file.filename().string() + ": not valid JSON");
    if (!doc.is_array()) throw ManifestError("JSON/" + file.filename().string() + ": must be a list of records");
    return doc;
}

// The index counts from 0, so a fault in the third stage record reads "JSON/stages.json[2]". An
// empty text passes here.
std::string textField(const Json& rec, const char* key, const std::string& file, size_t i) {
    if (!rec.is_object() || !rec.contains(key) || !rec[key].is_string())
        throw ManifestError(file + "[" + std::to_string(i) + "]: \"" + key + "\" must be a text");
    return rec[key];
}

// Ids become folder and file names; anything but a plain name is refused.
std::string safeName(std::string name, const std::string& file, size_t i) {
    // The slash test holds an id to a single path part, so it cannot add a folder level to the
    // paths built from it.
    if (!isPlainRelative(name) || name.find('/') != std::string::npos)
        throw ManifestError(file + "[" + std::to_string(i) + "]: \"" + name + "\" is not a plain name");
    return name;
}

} // namespace

std::string Catalogue::versionOf(const std::string& stageId) const {
    auto it = version.find(stageId);
    // The "1" stands in for a missing record only; a record with an empty version gives back the
    // empty text.
    return it == version.end() ? "1" : it->second;
}

bool Catalogue::downloads(const std::string& stageId) const {
    auto it = dl.find(stageId);
    // True covers stages without a record. A record that lacks a boolean "dl" was stored as false
    // when read, so the two cases differ.
    return it == dl.end() ? true : it->second;
}

Catalogue readCatalogue(const std::filesystem::path& jsonDir) {
    Catalogue c;
    if (auto stages = readJson(jsonDir / "stages.json")) {
        // Set even for an empty list, which tells a file with no stages from no file at all.
        c.hasStages = true;
        for (size_t i = 0; i < stages->size(); ++i) {
            const Json& rec = (*stages)[i];
            std::string id = safeName(textField(rec, "stageId", "JSON/stages.json", i), "JSON/stages.json", i);
            c.order.push_back(id);
            c.dl[id] = rec.contains("dl") && rec["dl"].is_boolean() ? rec["dl"].get<bool>() : false;
        }
    }
    if (auto versions = readJson(jsonDir / "image_versions.json")) {
        for (size_t i = 0; i < versions->size(); ++i) {
            const Json& rec = (*versions)[i];
            std::string id = safeName(textField(rec, "stageId", "JSON/image_versions.json", i), "JSON/image_versions.json", i);
            std::string v = textField(rec, "version", "JSON/image_versions.json", i);
            // An empty version is let through; other values must be a single plain path part, like
            // the ids.
            if (!v.empty() && (!isPlainRelative(v) || v.find('/') != std::string::npos))
                throw ManifestError("JSON/image_versions.json[" + std::to_string(i) + "]: version \"" + v + "\" is not a plain name");
            c.version[id] = v;
        }
    }
    if (auto endings = readJson(jsonDir / "endings.json")) {
        for (size_t i = 0; i < endings->size(); ++i) {
            const Json& rec = (*endings)[i];
            std::string stage = safeName(textField(rec, "stageId", "JSON/endings.json", i), "JSON/endings.json", i);
            std::string uniq = safeName(textField(rec, "endUniqId", "JSON/endings.json", i), "JSON/endings.json", i);
            // The stage need not be listed in stages.json: ids such as "clear" have endings too.
            c.endings.push_back({stage, uniq});
        }
    }
    return c;
}

std::vector<Manifest> endingManifests(const Catalogue& c) {
    // Without endings there is no manifest at all, rather than an empty one for "images".
    if (c.endings.empty()) return {};
    const std::string source = "JSON/endings.json";
    Manifest thumbs;
    thumbs.source = source;
    thumbs.folder = "images";
    thumbs.positions = true;
    // Keyed by folder so that endings of one stage share a manifest. The map also puts the result
    // in folder order, not in the order of the records.
    std::map<std::string, Manifest> shares;   // by stage folder
    for (const auto& e : c.endings) {
        Picture t;
        t.path = "ui/collection/thumbnail/" + e.uniqId + ".png";
        t.x = 320;
        t.y = 568;
        t.w = t.h = kThumbSize;
        t.color = Rgba{250, 235, 200, 255};
        thumbs.pictures.push_back(t);
        // Repeats the picture's values as manifest JSON, so the two must change together:
        // "#faebc8" is the 250, 235, 200 set above.
        thumbs.pictureSpecs.push_back({{"path", t.path}, {"x", 320}, {"y", 568}, {"w", kThumbSize}, {"h", kThumbSize}, {"color", "#faebc8"}});

        // The game-wide ends keep their share pictures in the app; a stage's come with its download.
        std::string folder = "images/stages/" + e.stageId;
        // Later endings of the same stage find this entry again and set the same values, since
        // folder and archive flag depend on the stage id alone.
        Manifest& s = shares[folder];
        s.source = source;
        s.folder = folder;
        s.archive = e.stageId != "clear";
        Picture p;
        p.path = "sns/" + e.uniqId + ".jpg";
        p.w = p.h = kShareSize;
        p.jpeg = true;
        p.color = Rgba{200, 225, 250, 255};
        s.pictures.push_back(p);
        // Share pictures get no x or y, so the advert check refuses one named as a tap target.
        s.pictureSpecs.push_back({{"path", p.path}, {"w", kShareSize}, {"h", kShareSize}, {"color", "#c8e1fa"}});
    }
    std::vector<Manifest> out{thumbs};
    for (auto& [folder, m] : shares) out.push_back(std::move(m));
    return out;
}

} // namespace artgen
