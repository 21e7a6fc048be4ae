// The four base directories every file the game touches lives under, and the interface that
// turns (base directory, relative path) into a real path. The files module implements it over
// the folders the host chooses; display objects and sounds resolve their paths through it.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

enum class BaseDir { Resource, Documents, Caches, Temporary };

// Name used in logs and in the driver's dump.
std::string_view baseDirName(BaseDir d);

class PathResolver {
public:
    virtual ~PathResolver() = default;
    // The real path of a file or folder; nothing when the relative path is unsafe (absolute,
    // "..") and, for the read-only resource directory, when the file is missing.
    virtual std::optional<std::filesystem::path> resolve(BaseDir base, std::string_view relative) const = 0;
};

} // namespace eng
