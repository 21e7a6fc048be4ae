// Progress files: reading a stored copy from the documents directory, or the resource copy when
// there is none, and writing it back atomically. A stored copy that does not decode to the shape
// its model expects is set aside beside itself ("<name>.damaged", then ".damaged-2"...) with a
// log line, and the resource copy is read instead, so a damaged file never stops the game and is
// kept for whoever wants to look at it.
// Not here: what the records mean (the models), merging (record_merge.h).
#pragma once
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/models/model_services.h"

#include <string>
#include <string_view>

namespace game {

enum class JsonShape { Array, Object };

struct LoadedProgress {
    eng::Json value;
    bool stored = false;  // it came from the documents directory
};

// storedName: the file in documents ("stages.json"); resourcePath: the copy under the resources
// ("JSON/stages.json"). Throws eng::ScriptError when the resource copy is missing or malformed:
// the game cannot start without it.
LoadedProgress loadProgress(const ModelServices& services, std::string_view storedName,
                            std::string_view resourcePath, JsonShape shape);

// A resource file that must be there and have the shape; throws eng::ScriptError otherwise.
eng::Json loadResourceJson(const ModelServices& services, std::string_view resourcePath, JsonShape shape);

// Writes the value indented to documents; a failure is logged and returned.
eng::Status saveProgress(const ModelServices& services, std::string_view storedName, const eng::Json& value);

// The resource path of a language-dependent copy: "JSON/<name>", or "JSON/<lang>/<name>".
std::string languageResourcePath(std::string_view language, std::string_view name);

} // namespace game
