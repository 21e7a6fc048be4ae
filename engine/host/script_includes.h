// The driver's `include FILE`: the lines of FILE run in place of the include, FILE named
// relative to the script (or included file) that names it, to any depth. Every line keeps the
// name of its file and where that file was included, so errors point into it. A file that
// includes itself, directly or through others, is refused.
// Not here: parsing one script's text (driver_script.h), running commands (driver.h).
#pragma once
#include "engine/host/driver_script.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace eng {

// The script's lines with every include replaced by its file's lines. folder is where the
// script's own includes are looked up; self, when the script is a file, is that file. Throws
// ScriptSyntaxError (with where the fault is) for a bad include, a file that cannot be read, an
// unclosed quote in an included file, or an include loop.
std::vector<ScriptLine> expandIncludes(std::string_view script, const std::filesystem::path& folder,
                                       const std::filesystem::path& self = {});

} // namespace eng
