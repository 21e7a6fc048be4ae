/*
 * Typed readers for values in a JSON object. In number, text and flag a missing or null key gives
 * the fallback and a value of another type throws through fail, with where put ahead of the
 * message. The others build on them: color parses what text returns, and indices tightens what
 * numbers has accepted. A j that is not an object finds no key, so it reads as if everything were
 * missing.
 */
#include "engine/skeleton/json_fields.h"

#include "engine/skeleton/skeleton_error.h"

#include <cmath>

namespace eng::skel::json {

void fail(const std::string& what) { throw SkeletonError("skeleton: " + what); }

std::string quote(std::string_view s) { return "'" + std::string(s) + "'"; }

float number(const Json& j, const char* key, float fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_number()) fail(where + ": " + key + " is not a number");
    return it->get<float>();
}

std::string text(const Json& j, const char* key, const std::string& fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_string()) fail(where + ": " + key + " is not a text");
    return it->get<std::string>();
}

bool flag(const Json& j, const char* key, bool fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_boolean()) fail(where + ": " + key + " is not true or false");
    return it->get<bool>();
}

Color color(const Json& j, const char* key, Color fallback, const std::string& where) {
    // An empty text counts as missing, so it gives the fallback instead of a parse error.
    auto value = text(j, key, "", where);
    if (value.empty()) return fallback;
    auto c = parseHexColor(value);
    if (!c) fail(where + ": " + key + " " + quote(value) + " is not a hex colour");
    return *c;
}

std::vector<float> numbers(const Json& j, const char* key, const std::string& where) {
    const Json& list = member(j, key);
    if (list.is_null()) return {};
    if (!list.is_array()) fail(where + ": " + key + " is not a list");
    std::vector<float> out;
    out.reserve(list.size());
    for (const Json& v : list) {
        if (!v.is_number()) fail(where + ": " + key + " holds something that is not a number");
        out.push_back(v.get<float>());
        // Checked after narrowing: 1e39 is finite as a double but becomes infinite as a float.
        if (!std::isfinite(out.back())) fail(where + ": " + key + " holds a number that is not finite");
    }
    return out;
}

std::vector<int> indices(const Json& j, const char* key, int limit, const std::string& where) {
    std::vector<int> out;
    for (float v : numbers(j, key, where)) {
        // With limit 4, 0 and 3 pass while 4, -1 and 2.5 fail; a limit of 0 rejects every entry.
        if (v < 0 || v >= static_cast<float>(limit) || v != std::floor(v))
            fail(where + ": " + key + " holds " + std::to_string(v) + ", not an index below " + std::to_string(limit));
        out.push_back(static_cast<int>(v));
    }
    return out;
}

const Json& member(const Json& j, const char* key) {
    // Static, so the reference stays valid after the return; a found value is a reference into j
    // and lives only as long as j does.
    static const Json none;
    if (!j.is_object()) return none;
    auto it = j.find(key);
    return it == j.end() ? none : *it;
}

// The type test is needed because empty() is false for a plain number or text.
bool hasEntries(const Json& j) { return (j.is_array() || j.is_object()) && !j.empty(); }

} // namespace eng::skel::json
