// The game's debug print: writes only in debug builds (buildFlags.isDebug at the time of the
// call), every line prefixed with the calling source file's name and line. A table (JSON object
// or array) as first value is dumped one entry a line. Release builds print nothing.
#pragma once
#include "engine/io/json.h"

#include <initializer_list>
#include <optional>
#include <source_location>
#include <string>

namespace game {

// One printed value; nullopt is a missing value (an empty field).
using PrintValue = std::optional<eng::Json>;
inline constexpr std::nullopt_t nil = std::nullopt;

// Up to ten values; a tenth is dropped. print({"a", nil, 3}) from line 12 of stage.cpp writes
// "stage.cpp:12:\ta\t\t3" and six more empty fields.
void print(std::initializer_list<PrintValue> values, std::source_location where = std::source_location::current());

// The text form of a value as the debug print writes it (numbers with up to 14 digits).
std::string printText(const eng::Json& value);

} // namespace game
