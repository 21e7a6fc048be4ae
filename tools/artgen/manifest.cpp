/*
 * Turns the JSON manifests of the art folder into checked Manifest values, stopping with a
 * ManifestError at the first entry it refuses. loadManifests() finds and parses the files and
 * passes each to parseManifest(), which checks the folder and flags first and then reads pictures,
 * sounds and skeletons through one parser per kind. Folders of frames are expanded before their
 * pictures are parsed, so both spellings meet the same checks. Each parsed entry is stored with
 * its JSON at the same index of a second list, and the two lists must grow together.
 */
#include "tools/artgen/manifest.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "tools/artgen/frame_folder.h"
#include "tools/artgen/rel_path.h"

namespace artgen {
namespace {

using Json = nlohmann::ordered_json;

// Never returns, so the code after a check can rely on what was checked. Messages read like
// "audio.json: sounds[0]: ...".
[[noreturn]] void fail(const std::string& source, const std::string& what) {
    throw ManifestError(source + ": " + what);
}

// The parsers look up only the keys they know, so a misspelt "colour" would go unnoticed without
// this check.
void refuseUnknownKeys(const Json& obj, const std::set<std::string>& known, const std::string& source,
                       const std::string& where) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!known.count(it.key())) fail(source, where + ": unknown key \"" + it.key() + "\"");
}

std::string requirePath(const Json& entry, const std::string& source, const std::string& where) {
    if (!entry.contains("path") || !entry["path"].is_string()) fail(source, where + ": \"path\" must be a text");
    std::string p = entry["path"];
    if (!isPlainRelative(p)) fail(source, where + ": \"" + p + "\" is not a plain relative path");
    return p;
}

int requireSize(const Json& entry, const char* key, int max, const std::string& source, const std::string& where) {
    if (!entry.contains(key) || !entry[key].is_number_integer()) fail(source, where + ": \"" + key + "\" must be a whole number");
    // Held as long long until the range is checked, so 4294967297 is refused instead of being cut
    // down to 1.
    long long v = entry[key];
    if (v <= 0 || v > max) fail(source, where + ": \"" + key + "\" must be between 1 and " + std::to_string(max));
    return static_cast<int>(v);
}

// A steady pastel colour for pictures whose manifest gives none, so that neighbours differ.
Rgba colorFromPath(const std::string& path) {
    // A 32-bit FNV-1a hash: xor in a byte, then multiply, with overflow wrapping in the unsigned
    // type. The same path gives the same colour in every run.
    uint32_t h = 2166136261u;
    for (unsigned char c : path) h = (h ^ c) * 16777619u;
    // Each channel lies between 120 and 239; a hash byte of 255 gives 120 + 255 % 120 = 135.
    auto part = [&](int shift) { return static_cast<uint8_t>(120 + ((h >> shift) & 0xff) % 120); };
    return Rgba{part(0), part(8), part(16), 255};
}

// Later checks build on earlier ones: the path settles p.jpeg, which the format and centre checks
// use, and the size limits the hole.
Picture parsePicture(const Json& e, const std::string& source, const std::string& where) {
    if (!e.is_object()) fail(source, where + ": must be an object");
    refuseUnknownKeys(e, {"path", "x", "y", "w", "h", "color", "format", "label", "hole"}, source, where);
    Picture p;
    p.path = requirePath(e, source, where);
    std::string ext = extensionOf(p.path);
    if (ext != "png" && ext != "jpg" && ext != "jpeg") fail(source, where + ": \"" + p.path + "\" is neither .png nor .jpg");
    p.jpeg = ext != "png";
    if (e.contains("format")) {
        std::string f = e["format"].is_string() ? e["format"].get<std::string>() : "";
        if (f != "png" && f != "jpg") fail(source, where + ": \"format\" must be \"png\" or \"jpg\"");
        // Both .jpg and .jpeg go with "jpg"; the key can only confirm the extension, not change
        // it.
        if ((f == "jpg") != p.jpeg) fail(source, where + ": \"format\" " + f + " does not match \"" + p.path + "\"");
    }
    p.w = requireSize(e, "w", 4096, source, where);
    p.h = requireSize(e, "h", 4096, source, where);
    bool hasX = e.contains("x"), hasY = e.contains("y");
    if (hasX != hasY) fail(source, where + ": a centre needs both \"x\" and \"y\"");
    if (hasX) {
        if (!e["x"].is_number() || !e["y"].is_number()) fail(source, where + ": \"x\" and \"y\" must be numbers");
        if (p.jpeg) fail(source, where + ": JPEG pictures are placed by hand and take no centre");
        p.x = e["x"].get<double>();
        p.y = e["y"].get<double>();
    }
    if (e.contains("color")) {
        if (!e["color"].is_string()) fail(source, where + ": \"color\" must be a text like \"#rrggbb\"");
        // parseColor() knows only the text, so its error is thrown again with the file and entry
        // in front.
        try {
            p.color = parseColor(e["color"]);
        } catch (const ManifestError& err) {
            fail(source, where + ": " + err.what());
        }
    } else {
        p.color = colorFromPath(p.path);
    }
    if (e.contains("label")) {
        if (!e["label"].is_boolean()) fail(source, where + ": \"label\" must be true or false");
        p.label = e["label"];
    }
    if (e.contains("hole")) {
        // For a picture of 101 by 60 the largest radius is 30; one that is a single pixel wide can
        // have no hole, as 1 / 2 is 0.
        if (!e["hole"].is_number_integer() || e["hole"].get<long long>() < 1 || e["hole"].get<long long>() > std::min(p.w, p.h) / 2)
            fail(source, where + ": \"hole\" is a radius in pixels, from 1 to half the picture's smaller side");
        p.hole = e["hole"];
    }
    return p;
}

Sound parseSound(const Json& e, const std::string& source, const std::string& where) {
    if (!e.is_object()) fail(source, where + ": must be an object");
    refuseUnknownKeys(e, {"path", "ms"}, source, where);
    Sound s;
    s.path = requirePath(e, source, where);
    if (extensionOf(s.path) != "mp3") fail(source, where + ": \"" + s.path + "\" is not an .mp3");
    s.ms = requireSize(e, "ms", 600000, source, where);
    return s;
}

SkeletonRef parseSkeleton(const Json& e, const std::string& source, const std::string& where,
                          const std::filesystem::path& artDir) {
    if (!e.is_object()) fail(source, where + ": must be an object");
    refuseUnknownKeys(e, {"manifest"}, source, where);
    if (!e.contains("manifest") || !e["manifest"].is_string()) fail(source, where + ": \"manifest\" must be a text");
    std::string m = e["manifest"];
    if (!isPlainRelative(m)) fail(source, where + ": \"" + m + "\" is not a plain relative path");
    // Only the file's existence is checked here; its contents are not read.
    if (!std::filesystem::is_regular_file(artDir / m)) fail(source, where + ": no skeleton manifest \"" + m + "\"");
    return SkeletonRef{artDir / m};
}

void addPicture(Manifest& m, const Json& entry, const std::string& source, const std::string& where) {
    m.pictures.push_back(parsePicture(entry, source, where));
    // Tests whether a centre was given, not its value, so x = 0 counts too. m.positions must be
    // set before the first picture is added.
    if (m.pictures.back().x && !m.positions)
        fail(source, where + ": \"" + m.pictures.back().path + "\" has a centre but the manifest writes no positions file");
    // For a folder of frames this is the expanded entry, not the shorthand.
    m.pictureSpecs.push_back(entry);
}

// Returns a reference into doc, or to a shared empty list when the key is missing, so doc must
// outlive the result.
const Json& listOf(const Json& doc, const char* key, const std::string& source) {
    static const Json empty = Json::array();
    if (!doc.contains(key)) return empty;
    if (!doc[key].is_array()) fail(source, std::string("\"") + key + "\" must be a list");
    return doc[key];
}

} // namespace

Rgba parseColor(const std::string& text) {
    // Reads the two digits at i and i + 1: "80" gives 8 * 16 + 0 = 128.
    auto hex = [&](size_t i) -> uint8_t {
        auto digit = [&](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            throw ManifestError("colour \"" + text + "\" is not #rrggbb or #rrggbbaa");
        };
        return static_cast<uint8_t>(digit(text[i]) * 16 + digit(text[i + 1]));
    };
    // The length is checked first, since hex() reads by index without a check of its own.
    // "#ff8000" gives 255, 128, 0 and the full alpha of 255.
    if (text.size() != 7 && text.size() != 9) throw ManifestError("colour \"" + text + "\" is not #rrggbb or #rrggbbaa");
    if (text[0] != '#') throw ManifestError("colour \"" + text + "\" is not #rrggbb or #rrggbbaa");
    Rgba c{hex(1), hex(3), hex(5), 255};
    if (text.size() == 9) c.a = hex(7);
    return c;
}

std::optional<StageFolder> stageFolderOf(const std::string& folder) {
    for (std::string kind : {"images/stages", "skelo_data"}) {
        std::string prefix = kind + "/";
        if (folder.rfind(prefix, 0) != 0) continue;
        std::string id = folder.substr(prefix.size());
        // The id is exactly one path part: "images/stages/12" gives the id "12", while
        // "images/stages/12/bg" and "images/stages/" give nothing.
        if (!id.empty() && id.find('/') == std::string::npos) return StageFolder{kind, id};
    }
    return std::nullopt;
}

Manifest parseManifest(const Json& doc, const std::string& source, const std::filesystem::path& artDir) {
    if (!doc.is_object()) fail(source, "a manifest is one JSON object");
    refuseUnknownKeys(doc, {"about", "folder", "positions", "archive", "appResources", "served", "pictures", "sounds", "skeletons"}, source, "manifest");
    Manifest m;
    m.source = source;
    if (!doc.contains("folder") || !doc["folder"].is_string()) fail(source, "\"folder\" must be a text (\"\" for the resource root)");
    m.folder = doc["folder"];
    if (!m.folder.empty() && !isPlainRelative(m.folder)) fail(source, "folder \"" + m.folder + "\" is not a plain relative path");
    // value() below throws the JSON library's own error for a wrong type, so the types are checked
    // here to report a ManifestError instead.
    for (const char* flag : {"positions", "archive", "appResources", "served"})
        if (doc.contains(flag) && !doc[flag].is_boolean()) fail(source, std::string("\"") + flag + "\" must be true or false");
    m.positions = doc.value("positions", false);
    m.archive = doc.value("archive", false);
    if (m.archive && !stageFolderOf(m.folder))
        fail(source, "an archive folder must be \"images/stages/<id>\" or \"skelo_data/<id>\", not \"" + m.folder + "\"");
    m.appResources = doc.value("appResources", false);
    if (m.appResources && (m.archive || !stageFolderOf(m.folder)))
        fail(source, "\"appResources\" is for a stage folder outside its archive, not \"" + m.folder + "\"");
    m.served = doc.value("served", false);
    // Together with the checks above, this leaves at most one of archive, appResources and served
    // true.
    if (m.served && (m.archive || m.appResources))
        fail(source, "a \"served\" folder lies in the server's root, not in an archive or the app's resources");

    const Json& pictures = listOf(doc, "pictures", source);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string where = "pictures[" + std::to_string(i) + "]";
        if (isFrameFolder(pictures[i])) {
            for (const Json& frame : expandFrameFolder(pictures[i], source, where))
                addPicture(m, frame, source, where + " \"" + frame["path"].get<std::string>() + "\"");
        } else {
            addPicture(m, pictures[i], source, where);
        }
    }
    const Json& sounds = listOf(doc, "sounds", source);
    // source is relative to the art folder, so only the file directly in it qualifies; an empty
    // list is allowed in any manifest.
    if (!sounds.empty() && source != kSoundRegistry)
        fail(source, std::string("sounds are described once, in ") + kSoundRegistry + "; name them there");
    for (size_t i = 0; i < sounds.size(); ++i) {
        m.sounds.push_back(parseSound(sounds[i], source, "sounds[" + std::to_string(i) + "]"));
        m.soundSpecs.push_back(sounds[i]);
    }
    const Json& skeletons = listOf(doc, "skeletons", source);
    for (size_t i = 0; i < skeletons.size(); ++i) {
        m.skeletons.push_back(parseSkeleton(skeletons[i], source, "skeletons[" + std::to_string(i) + "]", artDir));
        m.skeletonSpecs.push_back(skeletons[i]);
    }
    return m;
}

std::vector<Manifest> loadManifests(const std::filesystem::path& artDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    // A missing art folder means no manifests, not an error.
    if (!fs::is_directory(artDir)) return {};
    for (const auto& e : fs::recursive_directory_iterator(artDir)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        fs::path rel = fs::relative(e.path(), artDir);
        // Only the first path part counts: "skeletons/a.json" is skipped, "x/skeletons/a.json" is
        // read.
        if (*rel.begin() == "skeletons") continue;
        files.push_back(e.path());
    }
    // Directory iteration has no fixed order; sorting keeps the result, and which error comes
    // first, the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<Manifest> out;
    for (const auto& f : files) {
        std::string source = fs::relative(f, artDir).generic_string();
        std::ifstream in(f, std::ios::binary);
        // With exceptions turned off the parser returns a discarded value for bad input, an empty
        // file included.
        Json doc = Json::parse(in, nullptr, false);
        if (doc.is_discarded()) fail(source, "not valid JSON");
        out.push_back(parseManifest(doc, source, artDir));
    }
    return out;
}

} // namespace artgen
