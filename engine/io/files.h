// Files: the four base directories rooted where the host says, and whole-file and folder
// operations on (base directory, relative path) pairs. Every relative path is checked (plain
// relative, no "..", no way out through a symbolic link). Writes are atomic: a temporary file in
// the same folder, flushed, synced and renamed over the target, so a failed write leaves the old
// file whole. The resource directory is read-only. Failures are returned, never thrown.
// Not here: text encodings, streaming, watching folders, the process's working folder.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/io/status.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace eng {

// Where each base directory lives on disk.
struct FileRoots {
    std::filesystem::path resource, documents, caches, temporary;

    // documents/, caches/ and temporary/ under one data folder; resources where they are.
    static FileRoots under(const std::filesystem::path& dataDir, const std::filesystem::path& resourceDir);
};

class Files final : public PathResolver {
public:
    // Makes the writable roots when missing; throws std::runtime_error when it cannot.
    explicit Files(FileRoots roots);

    // The real path of a checked relative path ("" is the base folder itself); nothing when the
    // path is unsafe, leads outside the base through a link, or is missing in the resource dir.
    std::optional<std::filesystem::path> resolve(BaseDir base, std::string_view relative) const override;
    const std::filesystem::path& root(BaseDir base) const;

    Result<std::string> read(BaseDir base, std::string_view relative) const;  // whole file, bytes
    Status write(BaseDir base, std::string_view relative, std::string_view data);  // atomic replace

    bool exists(BaseDir base, std::string_view relative) const;        // a file that opens for reading
    bool folderExists(BaseDir base, std::string_view relative) const;  // a folder, not a file
    Result<std::vector<std::string>> list(BaseDir base, std::string_view folder) const;  // names, byte order

    Status makeFolder(BaseDir base, std::string_view relative);   // one level; parents must exist
    Status makeFolders(BaseDir base, std::string_view relative);  // every missing level
    Status removeFile(BaseDir base, std::string_view relative);
    Status removeEmptyFolder(BaseDir base, std::string_view relative);
    // The folder and everything in it; links are removed, never followed. Nothing there is fine.
    Status removeTree(BaseDir base, std::string_view relative);
    // Rename or move a file or folder, also between base directories; across file systems it
    // copies to a staging name beside the target, renames it into place, then deletes the source.
    Status move(BaseDir fromBase, std::string_view from, BaseDir toBase, std::string_view to);

    // Test seam: stands in for rename(2) so the cross-file-system path can be exercised.
    using RenameFn = std::function<std::error_code(const std::filesystem::path&, const std::filesystem::path&)>;
    void setRenameForTest(RenameFn fn) { rename_ = std::move(fn); }

private:
    Result<std::filesystem::path> writable(BaseDir base, std::string_view relative) const;
    Status copyAcross(const std::filesystem::path& from, const std::filesystem::path& to);

    FileRoots roots_;
    std::filesystem::path canonical_[4];
    RenameFn rename_;
};

} // namespace eng
