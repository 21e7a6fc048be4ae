/*
 * Does file work on raw POSIX descriptors and reports failures with the path and the system's
 * error text. writeFileAtomically depends on its order of write, fsync, close, rename and folder
 * sync, while copyRegularFile writes straight into the new file and on failure leaves a partial
 * one for its caller to remove. Both write through writeAll, and errno is saved before cleanup
 * calls that could overwrite it.
 */
#include "engine/io/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

std::string describe(const char* what, const std::filesystem::path& p, int err) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(err);
}

// Writes everything, riding out short writes and signals.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may accept less than it was given: if 60 of 100 bytes go out, the next round sends
        // the remaining 40.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A synced folder makes the rename itself survive a power cut; best effort.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// For folder/a.txt and the suffix ".moving" this gives folder/.a.txt.moving. Staying in the
// target's folder lets the finished work be renamed into place.
std::filesystem::path hiddenSibling(const std::filesystem::path& target, std::string_view suffix) {
    std::string name = ".";
    name += target.filename().string();
    name += suffix;
    return target.parent_path() / name;
}

Result<std::string> readWholeFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<std::string>::failure(describe("cannot open", path, errno));
    struct stat st {};
    // Opening a folder read-only succeeds, so it has to be caught here to be reported as one.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return Result<std::string>::failure(describe("cannot read", path, EISDIR));
    }
    std::string out;
    // The size is only a hint for reserve. The loop reads to end of file, so a file that grows
    // meanwhile or reports size 0 is still read in full.
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return Result<std::string>::failure(describe("cannot read", path, err));
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return Result<std::string>::success(std::move(out));
}

Status writeFileAtomically(const std::filesystem::path& path, std::string_view data) {
    std::filesystem::path folder = path.parent_path();
    // mkstemp fills in the six X characters in place, so afterwards tmpl holds the real name that
    // rename and unlink need.
    std::string tmpl = hiddenSibling(path, ".tmp.XXXXXX").string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return Status::failure(describe("cannot create a temporary file for", path, errno));
    ::fchmod(fd, 0644);
    // The data must be synced before the rename; otherwise a power cut could leave the target's
    // name on incomplete content.
    bool written = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    int err = errno;
    // close can report a late write error, but an earlier failure keeps its own error code.
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        ::unlink(tmpl.c_str());
        return Status::failure(describe("cannot write", path, err));
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(tmpl.c_str());
        return Status::failure(describe("cannot replace", path, err));
    }
    // A bare file name has an empty parent path, and its folder is the current directory.
    syncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return Status::success();
}

Status copyRegularFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Status::failure(describe("cannot open", from, errno));
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        int err = errno;
        ::close(in);
        return Status::failure(describe("cannot create", to, err));
    }
    static constexpr std::size_t kBuf = 1 << 20;
    std::string buf(kBuf, '\0');
    bool ok = true;
    int err = 0;
    for (;;) {
        ssize_t n = ::read(in, buf.data(), kBuf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            err = errno;
            break;
        }
        if (!writeAll(out, buf.data(), static_cast<std::size_t>(n))) {
            ok = false;
            err = errno;
            break;
        }
    }
    if (ok && ::fsync(out) != 0) {
        ok = false;
        err = errno;
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) return Status::failure(describe("cannot copy to", to, err));
    return Status::success();
}

} // namespace eng
