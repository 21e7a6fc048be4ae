/*
 * Maps a base directory and a relative path to a real path and works on the file or folder there.
 * Calls that only look go through resolve; calls that change something go through writable, which
 * refuses the Resource base and then uses resolve itself. The constructor creates the writable
 * folders before storing each root's canonical form, and resolve measures paths against those
 * stored forms. Operations report failure in their result, whereas the constructor throws when a
 * folder cannot be made.
 */
#include "engine/io/files.h"

#include "engine/io/file_io.h"
#include "engine/io/safe_path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng {
namespace {

// The enum value is used directly as the index into canonical_, so a new BaseDir needs a place
// there and an entry in the constructor's second loop.
std::size_t slot(BaseDir b) { return static_cast<std::size_t>(b); }

std::string where(BaseDir base, std::string_view relative) {
    return std::string(baseDirName(base)) + ":" + std::string(relative);
}

// True when p is root or lies below it (both canonical).
bool within(const fs::path& p, const fs::path& root) {
    // Compares whole path components, not characters: with root /a/b, the path /a/b/c uses up all
    // of root and passes, but /a/bc differs at the second name and does not.
    auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    return r == root.end();
}

// Hands back the error code instead of throwing, so move can tell a cross-device failure, which it
// answers by copying, from any other.
std::error_code posixRename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec;
}

} // namespace

FileRoots FileRoots::under(const fs::path& dataDir, const fs::path& resourceDir) {
    return {resourceDir, dataDir / "documents", dataDir / "caches", dataDir / "temporary"};
}

Files::Files(FileRoots roots) : roots_(std::move(roots)), rename_(posixRename) {
    // Resource is left out because it is only read; a missing resource folder is not an error
    // here.
    for (BaseDir b : {BaseDir::Documents, BaseDir::Caches, BaseDir::Temporary}) {
        std::error_code ec;
        fs::create_directories(root(b), ec);
        if (ec) throw std::runtime_error("cannot make the " + std::string(baseDirName(b)) + " folder " +
                                         root(b).string() + ": " + ec.message());
    }
    for (BaseDir b : {BaseDir::Resource, BaseDir::Documents, BaseDir::Caches, BaseDir::Temporary}) {
        std::error_code ec;
        // weakly_canonical resolves links in the part of the path that exists and keeps the rest,
        // so a root that is absent still gets a usable form.
        fs::path c = fs::weakly_canonical(fs::absolute(root(b)), ec);
        canonical_[slot(b)] = ec ? fs::absolute(root(b)).lexically_normal() : c;
    }
}

const fs::path& Files::root(BaseDir base) const {
    switch (base) {
    case BaseDir::Resource: return roots_.resource;
    case BaseDir::Documents: return roots_.documents;
    case BaseDir::Caches: return roots_.caches;
    case BaseDir::Temporary: break;
    }
    return roots_.temporary;
}

std::optional<fs::path> Files::resolve(BaseDir base, std::string_view relative) const {
    // An empty path means the base folder itself, which suits list and folderExists; read and
    // exists turn it away before calling.
    if (!relative.empty() && !isPlainRelativePath(relative)) return std::nullopt;
    fs::path full = relative.empty() ? root(base) : root(base) / fs::path(std::string(relative));
    std::error_code ec;
    fs::path real = fs::weakly_canonical(fs::absolute(full), ec);
    // Links are resolved before the comparison, so a link inside the base that points out of it is
    // refused, while one that stays inside passes.
    if (ec || !within(real, canonical_[slot(base)])) return std::nullopt;
    // A missing resource already fails here. In the other bases a missing path resolves, because
    // write and makeFolder need one for something that does not exist yet.
    if (base == BaseDir::Resource && !fs::exists(full, ec)) return std::nullopt;
    // Returns the joined path, not the canonical one, so removeFile and move act on a link itself
    // and not on its target.
    return full;
}

Result<fs::path> Files::writable(BaseDir base, std::string_view relative) const {
    using R = Result<fs::path>;
    if (base == BaseDir::Resource) return R::failure("the resource directory is read-only: " + where(base, relative));
    std::string problem = relativePathProblem(relative);
    if (!problem.empty()) return R::failure(problem + ": " + where(base, relative));
    auto p = resolve(base, relative);
    if (!p) return R::failure("path leads outside its base directory: " + where(base, relative));
    return R::success(*p);
}

Result<std::string> Files::read(BaseDir base, std::string_view relative) const {
    auto p = relative.empty() ? std::nullopt : resolve(base, relative);
    if (!p) return Result<std::string>::failure("no readable file at " + where(base, relative));
    return readWholeFile(*p);
}

Status Files::write(BaseDir base, std::string_view relative, std::string_view data) {
    auto p = writable(base, relative);
    if (!p) return Status::failure(p.message);
    return writeFileAtomically(p.value, data);
}

bool Files::exists(BaseDir base, std::string_view relative) const {
    auto p = relative.empty() ? std::nullopt : resolve(base, relative);
    if (!p) return false;
    std::error_code ec;
    if (fs::is_directory(*p, ec)) return false;
    // Opening the file tests that it can be read, not merely that its name is there.
    int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool Files::folderExists(BaseDir base, std::string_view relative) const {
    auto p = resolve(base, relative);
    std::error_code ec;
    return p && fs::is_directory(*p, ec);
}

Result<std::vector<std::string>> Files::list(BaseDir base, std::string_view folder) const {
    using R = Result<std::vector<std::string>>;
    auto p = resolve(base, folder);
    if (!p) return R::failure("no folder at " + where(base, folder));
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(*p, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // An error also ends the loop above, so this check keeps a partial listing from passing as a
    // complete one.
    if (ec) return R::failure("cannot list " + where(base, folder) + ": " + ec.message());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return R::success(std::move(names));
}

Status Files::makeFolder(BaseDir base, std::string_view relative) {
    auto p = writable(base, relative);
    if (!p) return Status::failure(p.message);
    std::error_code ec;
    if (fs::is_directory(p.value, ec)) return Status::success();
    // EEXIST is accepted when a folder is there now, as when something else made it after the
    // check above. Unlike makeFolders, a missing parent is a failure.
    if (::mkdir(p.value.c_str(), 0755) != 0 && !(errno == EEXIST && fs::is_directory(p.value, ec)))
        return Status::failure("cannot make folder " + where(base, relative) + ": " + std::strerror(errno));
    return Status::success();
}

Status Files::makeFolders(BaseDir base, std::string_view relative) {
    auto p = writable(base, relative);
    if (!p) return Status::failure(p.message);
    std::error_code ec;
    fs::create_directories(p.value, ec);
    if (ec) return Status::failure("cannot make folders " + where(base, relative) + ": " + ec.message());
    return Status::success();
}

Status Files::removeFile(BaseDir base, std::string_view relative) {
    auto p = writable(base, relative);
    if (!p) return Status::failure(p.message);
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder can be removed as a file. A
    // missing path passes this test and is reported by unlink.
    if (fs::is_directory(fs::symlink_status(p.value, ec)))
        return Status::failure("not a file: " + where(base, relative));
    if (::unlink(p.value.c_str()) != 0)
        return Status::failure("cannot remove " + where(base, relative) + ": " + std::strerror(errno));
    return Status::success();
}

Status Files::removeEmptyFolder(BaseDir base, std::string_view relative) {
    auto p = writable(base, relative);
    if (!p) return Status::failure(p.message);
    // rmdir refuses a folder that still has entries, so no content is lost here; removeTree is the
    // call that deletes contents.
    if (::rmdir(p.value.c_str()) != 0)
        return Status::failure("cannot remove folder " + where(base, relative) + ": " + std::strerror(errno));
    return Status::success();
}

Status Files::removeTree(BaseDir base, std::string_view relative) {
    auto p = writable(base, relative);
    if (!p) return Status::failure(p.message);
    std::error_code ec;
    fs::remove_all(p.value, ec);  // removes links themselves, never what they point to
    if (ec) return Status::failure("cannot remove " + where(base, relative) + ": " + ec.message());
    return Status::success();
}

Status Files::move(BaseDir fromBase, std::string_view from, BaseDir toBase, std::string_view to) {
    auto src = writable(fromBase, from);
    if (!src) return Status::failure(src.message);
    auto dst = writable(toBase, to);
    if (!dst) return Status::failure(dst.message);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(src.value, ec))) return Status::failure("nothing to move at " + where(fromBase, from));
    ec = rename_(src.value, dst.value);
    if (!ec) return Status::success();
    // Only a move between file systems goes on to copying. Other failures, such as a target folder
    // that is not empty, are returned as they are.
    if (ec != std::errc::cross_device_link)
        return Status::failure("cannot move " + where(fromBase, from) + " to " + where(toBase, to) + ": " + ec.message());
    return copyAcross(src.value, dst.value);
}

// Builds the whole copy under a hidden name beside the target, renames it into place and only then
// deletes the source, so a failure during copying leaves the source complete.
Status Files::copyAcross(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Copy beside the target first, so the target appears whole or not at all.
    fs::path staging = hiddenSibling(to, ".moving");
    // A leftover from an interrupted move would make the mkdir or the exclusive create in copyOne
    // fail.
    fs::remove_all(staging, ec);
    // Copies a single entry; a folder is made empty and filled by the walk below. A link or
    // special file fails the whole move instead of being skipped, because the source is deleted
    // afterwards and the skipped entry would be lost.
    auto copyOne = [&](const fs::path& s, const fs::path& d) -> Status {
        auto st = fs::symlink_status(s, ec);
        if (fs::is_symlink(st)) return Status::failure("refusing to copy the link " + s.string());
        if (fs::is_directory(st)) {
            if (::mkdir(d.c_str(), 0755) != 0) return Status::failure("cannot make folder " + d.string() + ": " + std::strerror(errno));
            return Status::success();
        }
        if (!fs::is_regular_file(st)) return Status::failure("refusing to copy the special file " + s.string());
        return copyRegularFile(s, d);
    };
    Status copied = copyOne(from, staging);
    if (copied && fs::is_directory(fs::symlink_status(from, ec))) {
        // The walk reaches a folder before its contents, so each parent already exists in staging.
        // With from as /t/x, the entry /t/x/a/b is copied to a/b under staging.
        for (fs::recursive_directory_iterator it(from, ec), end; copied && !ec && it != end; it.increment(ec))
            copied = copyOne(it->path(), staging / it->path().lexically_relative(from));
        if (copied && ec) copied = Status::failure("cannot walk " + from.string() + ": " + ec.message());
    }
    if (copied) {
        fs::rename(staging, to, ec);  // the same rules as a plain rename: no folder over a full one
        if (ec) copied = Status::failure("cannot move into place " + to.string() + ": " + ec.message());
    }
    // Reached by a failed copy and a failed rename alike, so neither leaves the staging copy
    // behind on purpose; copied still holds the first error.
    if (!copied) {
        fs::remove_all(staging, ec);
        return copied;
    }
    fs::remove_all(from, ec);
    // The target is already complete at this point, so this failure means that the new copy exists
    // alongside whatever remains of the source.
    if (ec) return Status::failure("moved, but cannot remove the source " + from.string() + ": " + ec.message());
    return Status::success();
}

} // namespace eng
