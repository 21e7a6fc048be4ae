/*
 * Moves the models' JSON between memory and two places: documents holds the player's copy, the
 * resources hold the one to start from. A load prefers the stored copy; one that cannot be read or
 * decoded, or has the wrong outer shape, is renamed and the resource copy is used. Only the outer
 * shape is checked, the records being left to the models. A load does not write the resource copy
 * to documents; that waits for a save.
 */
#include "game/models/progress_file.h"

#include "engine/core/error_route.h"

namespace game {
namespace {

bool hasShape(const eng::Json& v, JsonShape shape) {
    return shape == JsonShape::Array ? v.is_array() : v.is_object();
}

std::string_view shapeName(JsonShape shape) { return shape == JsonShape::Array ? "an array" : "an object"; }

// The first free name beside the damaged file, so an earlier damaged copy is never replaced.
std::string asideName(const eng::Files& files, std::string_view storedName) {
    std::string base = std::string(storedName) + ".damaged";
    if (!files.exists(eng::BaseDir::Documents, base)) return base;
    for (int n = 2;; ++n) {
        std::string name = base + "-" + std::to_string(n);
        if (!files.exists(eng::BaseDir::Documents, name)) return name;
    }
}

void setAside(const ModelServices& services, std::string_view storedName, const std::string& why) {
    std::string aside = asideName(services.files, storedName);
    // A failed move is only reported. The damaged file then keeps its name, which is also the name
    // saveProgress writes to.
    eng::Status moved = services.files.move(eng::BaseDir::Documents, storedName, eng::BaseDir::Documents, aside);
    services.warn(std::string(storedName) + " cannot be used (" + why + "); " +
                   (moved ? "kept as " + aside : "could not be set aside: " + moved.message) +
                   ", progress rebuilt from the resource copy");
}

} // namespace

std::string languageResourcePath(std::string_view language, std::string_view name) {
    if (language == "ja") return "JSON/" + std::string(name);
    return "JSON/" + std::string(language) + "/" + std::string(name);
}

LoadedProgress loadProgress(const ModelServices& services, std::string_view storedName,
                            std::string_view resourcePath, JsonShape shape) {
    auto& files = services.files;
    // Asked first so that a start with nothing stored takes the resource copy without a warning;
    // only a file that exists and fails is set aside.
    if (files.exists(eng::BaseDir::Documents, storedName)) {
        auto text = files.read(eng::BaseDir::Documents, storedName);
        if (text) {
            std::string why;
            auto value = eng::json::tryDecode(text.value, &why);
            // Well-formed JSON of the wrong kind counts as damaged too: {} where an array is
            // wanted is set aside like broken text.
            if (value && hasShape(*value, shape)) return {std::move(*value), true};
            setAside(services, storedName, value ? "not " + std::string(shapeName(shape)) : "json.decode: " + why);
        } else {
            setAside(services, storedName, text.message);
        }
    }
    // Reached both when nothing was stored and after a file was set aside, so the false flag alone
    // does not tell the two cases apart.
    return {loadResourceJson(services, resourcePath, shape), false};
}

eng::Json loadResourceJson(const ModelServices& services, std::string_view resourcePath, JsonShape shape) {
    auto text = services.files.read(eng::BaseDir::Resource, resourcePath);
    if (!text) throw eng::ScriptError("resource " + std::string(resourcePath) + " missing: " + text.message);
    eng::Json value = eng::json::decode(text.value, resourcePath);
    // Unlike a stored copy, a resource copy has nothing behind it to fall back on, so a wrong
    // shape throws.
    if (!hasShape(value, shape))
        throw eng::ScriptError("resource " + std::string(resourcePath) + " is not " + std::string(shapeName(shape)));
    return value;
}

eng::Status saveProgress(const ModelServices& services, std::string_view storedName, const eng::Json& value) {
    eng::Status s = services.files.write(eng::BaseDir::Documents, storedName, eng::json::encodeIndented(value));
    if (!s) services.warn("cannot save " + std::string(storedName) + ": " + s.message);
    return s;
}

} // namespace game
