/*
 * Reads the command line in one left-to-right pass over argv, then checks the rules that involve
 * several arguments together. A malformed argument ends the pass at once with its own message,
 * while the later checks report only the first rule broken. The final result depends on error
 * being empty, so callers must pass in an empty string or a good command line is refused too.
 */
#include "tools/skeleton_tool/options.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace skeleton_tool {

const char* const kUsage =
    "usage: pell_ridge_skeleton FILE.json [--atlas FILE.atlas] [--skin NAME] [--animation NAME --time SECONDS]\n"
    "                           (--bounds | --check | --png OUT.png)\n";

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    int actions = 0;
    bool hasTime = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Advances the loop's own i, so the consumed value is not parsed again as an option. The
        // next argument is taken whatever it looks like: "--skin --check" asks for a skin called
        // "--check".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string* named = a == "--atlas" ? &o.atlas : a == "--skin" ? &o.skin : a == "--animation" ? &o.animation : nullptr;
        if (named) {
            if (value(*named)) continue;
            error = std::string(a) + " needs a value";
            return std::nullopt;
        }
        std::string time;
        if (a == "--time") {
            if (!value(time)) {
                error = "--time needs a value";
                return std::nullopt;
            }
            char* end = nullptr;
            o.time = std::strtof(time.c_str(), &end);
            // strtof stops at the first character it can't use, so an unmoved end means no number
            // and a leftover character means a tail, as in "1.5s". "inf", "nan" and overflowing
            // values such as "1e50" parse but fail isfinite.
            if (end == time.c_str() || *end != 0 || !std::isfinite(o.time) || o.time < 0) {
                error = "--time " + time + " is not a time in seconds";
                return std::nullopt;
            }
            hasTime = true;
        } else if (a == "--bounds") {
            // Counts flags, not distinct actions, so "--check --check" reaches 2 and is refused
            // below.
            o.action = Action::Bounds, ++actions;
        } else if (a == "--check") {
            o.action = Action::Check, ++actions;
        } else if (a == "--png") {
            if (!value(o.png)) {
                error = "--png needs a file";
                return std::nullopt;
            }
            o.action = Action::Png, ++actions;
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        } else if (o.json.empty()) {
            o.json = a;
        } else {
            error = "more than one file given";
            return std::nullopt;
        }
    }
    if (o.json.empty()) error = "no skeleton file given";
    else if (actions != 1) error = "give one of --bounds, --check and --png";
    else if (hasTime && o.animation.empty()) error = "--time needs --animation";
    if (!error.empty()) return std::nullopt;
    return o;
}

} // namespace skeleton_tool
