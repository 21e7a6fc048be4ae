// Small path and string functions of the common library: basename, getPath, random (with a
// character class of the text patterns), my_tostring and startsWith.
#pragma once
#include "engine/io/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The part after the last "/" (the whole path when there is none), a final ".dds" removed.
std::string basename(std::string_view path);
// Up to and including the last separator; nothing when it does not occur.
std::optional<std::string> getPath(std::string_view path, std::string_view separator = "/");
// length bytes drawn at random from those that match a character class such as "%l%d"
// (%a %c %d %l %p %s %u %w %x, "%" escapes, "a-z" ranges, other bytes literal). No class: any
// byte. A class that matches nothing gives "".
std::string random(int length, std::optional<std::string> charClass = std::nullopt);
// "{k=v,...}" one level deep for a table, the text form for anything else.
std::string my_tostring(const eng::Json& value);
bool startsWith(std::string_view text, std::string_view prefix);

// A key or tag that no other call of this app gives: prefix + now in ms + "_" + counter.
std::string uniqueName(const std::string& prefix);

} // namespace game
