// Field readers shared by the skeleton JSON readers: each names where a bad value sits, and
// every failure throws SkeletonError ("skeleton: ...").
#pragma once
#include "engine/skeleton/color.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace eng::skel::json {

using Json = nlohmann::json;

[[noreturn]] void fail(const std::string& what);
std::string quote(std::string_view s);

float number(const Json& j, const char* key, float fallback, const std::string& where);
std::string text(const Json& j, const char* key, const std::string& fallback, const std::string& where);
bool flag(const Json& j, const char* key, bool fallback, const std::string& where);
Color color(const Json& j, const char* key, Color fallback, const std::string& where);
// A list of numbers; empty when missing.
std::vector<float> numbers(const Json& j, const char* key, const std::string& where);
// A list of whole numbers from 0 to below limit; empty when missing.
std::vector<int> indices(const Json& j, const char* key, int limit, const std::string& where);
const Json& member(const Json& j, const char* key);
bool hasEntries(const Json& j);

} // namespace eng::skel::json
