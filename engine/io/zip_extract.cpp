/*
 * Unpacks a zip in two passes: the first checks every entry and collects those to write, the
 * second creates folders and files. Nothing on disk changes until the first pass has succeeded. In
 * the second, each new path goes into an Undo list, and any failure or cancel ends the loop and
 * rolls that list back. Steps report through Status, and the archive is closed by its owner on
 * every return.
 */
#include "engine/io/zip_extract.h"

#include "engine/io/safe_path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace fs = std::filesystem;

namespace eng {
namespace {

// One buffer of this size serves all entries; it also bounds how much is read between two looks at
// the cancel flag.
constexpr std::size_t kChunk = 1 << 20;

struct Entry {
    zip_uint64_t index;
    std::string name;
    bool folder;
};

// Closes the archive on every way out.
struct Archive {
    zip_t* z = nullptr;
    ~Archive() {
        if (z) zip_discard(z);
    }
};

// What this extraction made, so a failure can take it back (newest first).
struct Undo {
    // In order of creation, so a folder stands before its contents. Going backwards empties each
    // folder before fs::remove reaches it, as that call refuses a folder that still holds
    // something.
    std::vector<fs::path> made;
    void rollback() {
        std::error_code ec;
        for (auto it = made.rbegin(); it != made.rend(); ++it) fs::remove(*it, ec);
        made.clear();
    }
};

// Why an entry could escape or harm the destination, whether or not it would be written.
std::string entryProblem(zip_t* z, zip_uint64_t i, const std::string& name) {
    std::string problem = relativePathProblem(name);
    if (!problem.empty()) return problem;
    if (name.find('\\') != std::string::npos) return "backslash in name";
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, i, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
        // For Unix entries the upper 16 bits hold the file mode: 0120777 masked with S_IFMT leaves
        // 0120000, a symbolic link. Type 0 means the archive recorded no type, and is accepted.
        unsigned type = (attributes >> 16) & S_IFMT;
        if (type == S_IFLNK) return "symbolic link";
        if (type != 0 && type != S_IFREG && type != S_IFDIR) return "special file";
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, i, 0, &st) == 0 && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
        st.encryption_method != ZIP_EM_NONE)
        return "encrypted";
    return {};
}

// Makes every missing folder from the destination down to `folder`, recording each.
Status makeFolders(const fs::path& destination, const fs::path& folder, Undo& undo) {
    fs::path at = destination;
    // For destination "/d" and folder "/d/a/b" the parts are "a" and "b"; when both are the same
    // folder the only part is ".", which is skipped.
    for (const auto& part : folder.lexically_relative(destination)) {
        if (part.empty() || part == ".") continue;
        at /= part;
        if (::mkdir(at.c_str(), 0755) == 0) {
            // Only folders made here are recorded; one that already existed takes the EEXIST way
            // below and survives a rollback.
            undo.made.push_back(at);
            continue;
        }
        struct stat st {};
        // An existing link here could lead outside: only real folders are entered.
        if (errno != EEXIST || ::lstat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return Status::failure("cannot make folder " + at.string() + ": " + std::strerror(errno == EEXIST ? ENOTDIR : errno));
    }
    return Status::success();
}

// Sets created as soon as the file exists, even if a later step fails, so the caller can remove a
// half-written file. bytes grows by whole chunks that were fully written.
Status writeEntry(zip_t* z, const Entry& e, const fs::path& target, std::vector<char>& buffer,
                  const std::atomic<bool>* cancel, std::uint64_t& bytes, bool& created) {
    zip_file_t* in = zip_fopen_index(z, e.index, 0);
    if (!in) return Status::failure(e.name + ": " + zip_strerror(z));
    // O_EXCL refuses a name that already exists, links included. Existing files are therefore
    // never overwritten or put on the undo list, and a second entry with the same name fails the
    // extraction.
    int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        // Saved first, since zip_fclose may change errno.
        int err = errno;
        zip_fclose(in);
        return Status::failure("cannot create " + target.string() + ": " + std::strerror(err));
    }
    created = true;
    Status s = Status::success();
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            s = Status::failure("cancelled");
            break;
        }
        zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            s = Status::failure(e.name + ": " + zip_file_strerror(in));
            break;
        }
        const char* p = buffer.data();
        auto left = static_cast<std::size_t>(n);
        while (left > 0) {
            // write may take fewer bytes than asked, so the loop advances by what it took and
            // retries after an interrupting signal.
            ssize_t w = ::write(out, p, left);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                s = Status::failure("cannot write " + target.string() + ": " + std::strerror(errno));
                break;
            }
            p += w;
            left -= static_cast<std::size_t>(w);
        }
        // The break above leaves only the inner loop; this one stops reading the entry.
        if (!s) break;
        bytes += static_cast<std::uint64_t>(n);
    }
    zip_fclose(in);
    // close can report a write error that was held back until now; an earlier failure keeps its
    // own message.
    if (::close(out) != 0 && s) s = Status::failure("cannot write " + target.string() + ": " + std::strerror(errno));
    return s;
}

Status openArchive(const fs::path& archive, Archive& a) {
    int err = 0;
    // Not ZIP_CHECKCONS: libzip 1.7 takes the local headers of streamed archives (sizes after the
    // data, as Finder and "zip -" write them) and of zip64 ones for inconsistent. Names and types
    // come from the central directory, which is what is checked, and every entry's checksum is
    // still verified as it is read.
    a.z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
    if (a.z) return Status::success();
    // With no archive handle to ask, the bare error code is turned into text through a temporary
    // zip_error_t.
    zip_error_t e;
    zip_error_init_with_code(&e, err);
    Status s = Status::failure("cannot open the archive " + archive.filename().string() + ": " + zip_error_strerror(&e));
    zip_error_fini(&e);
    return s;
}

// The entries to write, in archive order; the others are counted as skipped.
Status listEntries(zip_t* z, const ExtractOptions& options, std::vector<Entry>& entries, std::size_t& skipped) {
    const std::string& prefix = options.requiredPrefix;
    zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        // Raw bytes, without conversion, so the name that is checked is exactly the name that is
        // written. A missing name becomes "" and is refused as an empty path.
        const char* raw = zip_get_name(z, index, ZIP_FL_ENC_RAW);
        std::string name = raw ? raw : "";
        std::string problem = entryProblem(z, index, name);
        if (!problem.empty()) return Status::failure("unsafe archive entry \"" + name + "\": " + problem);
        // At the start only: "b1/a1/x" is not below "a1/".
        if (!prefix.empty() && !name.starts_with(prefix)) {
            ++skipped;
            continue;
        }
        // back() is valid because an empty name was refused above.
        entries.push_back({index, name, name.back() == '/'});
    }
    if (!prefix.empty() && entries.empty()) return Status::failure("no folder " + prefix + " in the archive");
    return Status::success();
}

} // namespace

ExtractReport extractZip(const fs::path& archive, const fs::path& destination, const ExtractOptions& options,
                         const std::atomic<bool>* cancel) {
    ExtractReport report;
    Archive a;
    std::vector<Entry> entries;
    report.status = openArchive(archive, a);
    if (report.status) report.status = listEntries(a.z, options, entries, report.skipped);
    if (!report.status) return report;

    Undo undo;
    std::error_code ec;
    if (!fs::exists(destination, ec)) {
        fs::create_directories(destination, ec);
        if (ec) {
            report.status = Status::failure("cannot make " + destination.string() + ": " + ec.message());
            return report;
        }
        // Recorded first and so removed last, after everything inside it.
        undo.made.push_back(destination);
    }
    std::vector<char> buffer(kChunk);
    for (const Entry& e : entries) {
        if (cancel && cancel->load()) {
            report.status = Status::failure("cancelled");
            report.cancelled = true;
            break;
        }
        // The folder entry "a1/b/" becomes "a1/b" below the destination. The required prefix is
        // kept, so "a1/x" lands in destination/a1/x.
        fs::path target = destination / fs::path(e.folder ? e.name.substr(0, e.name.size() - 1) : e.name);
        // Parents are made for files too, as an archive need not list its folders.
        report.status = makeFolders(destination, e.folder ? target : target.parent_path(), undo);
        if (!report.status) break;
        if (e.folder) continue;
        bool created = false;
        report.status = writeEntry(a.z, e, target, buffer, cancel, report.bytes, created);
        // Must come before the status check, or a partly written file would escape the rollback.
        if (created) undo.made.push_back(target);
        if (!report.status) {
            report.cancelled = cancel && cancel->load();
            break;
        }
        ++report.files;
    }
    if (!report.status) undo.rollback();
    return report;
}

} // namespace eng
