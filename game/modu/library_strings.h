// Plain text functions of the common library: counting a text's occurrences, splitting at a
// delimiter and decoding hexadecimal. The delimiter and the counted text are plain texts, not
// search patterns, so "." or "%" mean themselves.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// `countSpecificCharacterInString`: occurrences of chara in str, searched from the start, each
// search beginning right after the last match; at most 100. An empty chara is the ScriptError
// "Not Found chara!".
int countSpecificCharacterInString(std::string_view str, std::string_view chara);

// `split`: the pieces before each occurrence of delim and the rest after the last one (which may
// be empty); the whole text when delim does not occur. "a,b,,c" at "," gives a, b, "", c. An
// empty delimiter is a ScriptError.
std::vector<std::string> split(std::string_view str, std::string_view delim);

// `stringFromHex`: every two characters read as a hexadecimal byte ("41" gives "A"); a single
// character left at the end stays as it is. A pair that is not hexadecimal is a ScriptError.
std::string stringFromHex(std::string_view str);

} // namespace game
