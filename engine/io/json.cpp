/*
 * Turns text into Json values and back. Parsing happens in tryDecode alone, which catches the
 * parser's exception; decode adds the source name and throws.
 */
#include "engine/io/json.h"

#include "engine/core/error_route.h"

#include <cstdio>

namespace eng {
namespace json {

Json decode(std::string_view text, std::string_view source) {
    std::string error;
    auto value = tryDecode(text, &error);
    if (!value) {
        std::string where = source.empty() ? std::string() : std::string(source) + ": ";
        throw ScriptError("json.decode: " + where + error);
    }
    // The failure case has thrown by now, so value holds something here.
    return std::move(*value);
}

std::optional<Json> tryDecode(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Invalid UTF-8 in a string is written as U+FFFD rather than failing the whole save.
std::string encode(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string encodeIndented(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

} // namespace json

// %g drops trailing zeros, so 0.1 + 0.2 gives "0.3"; from 1e14 up it switches to an exponent,
// "1e+14".
std::string formatNumber(double value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}

} // namespace eng
