// JSON for saved files and server answers: nlohmann's ordered_json, so member order and members
// the game does not know survive a read-modify-write. Decoding failures thrown to game code carry
// "json.decode" in their text (the error route recognises damaged downloads by it).
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace eng {

using Json = nlohmann::ordered_json;

namespace json {

// Throws ScriptError "json.decode: [<source>: ]<reason with line and column>" on bad input;
// source names what was decoded (a file name) for the log.
Json decode(std::string_view text, std::string_view source = {});
// Nothing on bad input; the reason goes to *error when given.
std::optional<Json> tryDecode(std::string_view text, std::string* error = nullptr);

std::string encode(const Json& value);          // compact
std::string encodeIndented(const Json& value);  // two-space indent, one member a line

} // namespace json

// A number as text with up to 14 significant digits: 640 -> "640", 1.08 -> "1.08".
std::string formatNumber(double value);

} // namespace eng
