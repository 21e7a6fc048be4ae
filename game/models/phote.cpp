/*
 * Reads one resource file and keeps its decoded JSON; list_ is assigned last, so a failed load
 * leaves the earlier content in place.
 */
#include "game/models/phote.h"

#include "engine/core/error_route.h"
#include "engine/io/files.h"

namespace game {

void PhoteModel::load(const ModelServices& services) {
    auto text = services.files.read(eng::BaseDir::Resource, "JSON/photess.json");
    if (!text) throw eng::ScriptError("resource JSON/photess.json missing: " + text.message);
    list_ = eng::json::decode(text.value, "JSON/photess.json");
}

} // namespace game
