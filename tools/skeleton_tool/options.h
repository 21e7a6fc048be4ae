// The command line of pell_ridge_skeleton.
#pragma once
#include <optional>
#include <string>

namespace skeleton_tool {

enum class Action { Bounds, Check, Png };

struct Options {
    std::string json;
    std::string atlas;        // empty: found beside the JSON
    std::string skin;
    std::string animation;
    float time = 0;
    Action action = Action::Bounds;
    std::string png;          // for Action::Png
};

// Nothing, and why in error, for a bad command line.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

extern const char* const kUsage;

} // namespace skeleton_tool
