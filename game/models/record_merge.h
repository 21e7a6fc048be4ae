// Bringing records that a newer resource copy adds into a stored progress file. A stored record
// is never changed (its flags are the player's); a resource record whose key the stored copy
// lacks is inserted right after the stored record that comes before it in the resource copy, so
// a stage added in the middle of the catalogue lands in the middle. Records without a key are
// left where they are.
#pragma once
#include "engine/io/json.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

using RecordKey = std::function<std::optional<std::string>(const eng::Json& record)>;

// Both are arrays; returns how many records were added to `stored`.
std::size_t mergeNewRecords(eng::Json& stored, const eng::Json& resource, const RecordKey& key);

// The keys records are matched by: the stage id; the stage id and the ending number, kept apart
// so that ("a1", 12) and ("a11", 2) stay two endings.
std::optional<std::string> stageKey(const eng::Json& record);
std::optional<std::string> endingKey(const eng::Json& record);
// An ending's id: the stage id followed by the digits of endId ("gomibako12").
std::optional<std::string> endingIdOf(const eng::Json& record);

} // namespace game
