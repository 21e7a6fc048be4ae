/*
 * Rewrites one manifest entry that names a folder and its frames into one ordinary picture entry
 * per frame. isFrameFolder() picks out such entries and must hold before expandFrameFolder() is
 * called, which reads "frames" without looking for it first. The results are plain JSON that still
 * has to pass the picture checks, so keys such as "w" or "color" are not examined here.
 */
#include "tools/artgen/frame_folder.h"

#include "tools/artgen/manifest.h"
#include "tools/artgen/rel_path.h"

namespace artgen {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxFrames = 999;

[[noreturn]] void fail(const std::string& source, const std::string& where, const std::string& what) {
    throw ManifestError(source + ": " + where + ": " + what);
}

std::vector<std::string> frameNames(const Json& frames, const std::string& source, const std::string& where) {
    std::vector<std::string> names;
    // A count of 3 gives "1", "2" and "3", without leading zeros.
    if (frames.is_number_integer()) {
        long long n = frames;
        if (n < 1 || n > kMaxFrames) fail(source, where, "\"frames\" as a count must be between 1 and " + std::to_string(kMaxFrames));
        for (long long i = 1; i <= n; ++i) names.push_back(std::to_string(i));
        return names;
    }
    if (!frames.is_array() || frames.empty()) fail(source, where, "\"frames\" must be a list of names or a count");
    for (const Json& f : frames) {
        if (!f.is_string()) fail(source, where, "each frame must be a name (without extension)");
        std::string name = f;
        if (!isPlainRelative(name)) fail(source, where, "frame \"" + name + "\" is not a plain relative name");
        // The extension is added later, so "walk.png" would end up as "walk.png.png".
        const std::string ext = extensionOf(name);
        if (ext == "png" || ext == "jpg" || ext == "jpeg")
            fail(source, where, "frame \"" + name + "\" is named without its extension");
        names.push_back(name);
    }
    return names;
}

} // namespace

bool isFrameFolder(const Json& entry) { return entry.is_object() && entry.contains("frames"); }

std::vector<Json> expandFrameFolder(const Json& entry, const std::string& source, const std::string& where) {
    if (entry.contains("path")) fail(source, where, "a folder of frames takes \"folder\" and \"frames\", not \"path\"");
    if (!entry.contains("folder") || !entry["folder"].is_string()) fail(source, where, "\"folder\" must be a text");
    std::string folder = entry["folder"];
    if (!isPlainRelative(folder)) fail(source, where, "folder \"" + folder + "\" is not a plain relative path");
    // Any other "format" also gives .png here; the key stays in the entry, so parsePicture() can
    // still refuse it.
    std::string ext = entry.contains("format") && entry["format"] == "jpg" ? ".jpg" : ".png";

    // The two shorthand keys must go, since parsePicture() refuses keys it does not know.
    Json shared = entry;
    shared.erase("folder");
    shared.erase("frames");
    std::vector<Json> out;
    for (const std::string& name : frameNames(entry["frames"], source, where)) {
        // Folder "hero" and frame "2" give the path "hero/2.png".
        Json plain = {{"path", folder + "/" + name + ext}};
        plain.update(shared);
        out.push_back(std::move(plain));
    }
    return out;
}

} // namespace artgen
