/*
 * Joins a relative path to its base directory's root, after checking the path's text and, for
 * resources, that the target exists.
 */
#include "engine/core/folder_resolver.h"

namespace eng {

FolderResolver::FolderResolver(const std::filesystem::path& root) {
    for (BaseDir b : {BaseDir::Resource, BaseDir::Documents, BaseDir::Caches, BaseDir::Temporary})
        setRoot(b, root / baseDirName(b));
}

bool isPlainRelativePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos)
        return false;
    // Compares whole components, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : std::filesystem::path(p))
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> FolderResolver::resolve(BaseDir base, std::string_view relative) const {
    const auto& dir = root(base);
    // A base whose root was never set resolves to nothing.
    if (dir.empty() || !isPlainRelativePath(relative)) return std::nullopt;
    auto full = dir / std::filesystem::path(relative);
    // With an error code, exists returns false instead of throwing, so a failed lookup counts as
    // missing.
    std::error_code ec;
    if (base == BaseDir::Resource && !std::filesystem::exists(full, ec)) return std::nullopt;
    return full;
}

} // namespace eng
