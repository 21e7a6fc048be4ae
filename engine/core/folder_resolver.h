// The simplest PathResolver: one root folder per base directory, plain relative paths only.
// Used by engine tests and tools; the files module has the full one.
#pragma once
#include "engine/core/base_dir.h"

#include <array>
#include <filesystem>

namespace eng {

class FolderResolver final : public PathResolver {
public:
    FolderResolver() = default;
    // All four base directories under one folder: <root>/resource, <root>/documents, ...
    explicit FolderResolver(const std::filesystem::path& root);
    void setRoot(BaseDir base, std::filesystem::path dir) { roots_[static_cast<std::size_t>(base)] = std::move(dir); }
    const std::filesystem::path& root(BaseDir base) const { return roots_[static_cast<std::size_t>(base)]; }

    std::optional<std::filesystem::path> resolve(BaseDir base, std::string_view relative) const override;

private:
    std::array<std::filesystem::path, 4> roots_;
};

// A plain relative path: not empty, not absolute, no "..", no backslashes or NULs.
bool isPlainRelativePath(std::string_view p);

} // namespace eng
