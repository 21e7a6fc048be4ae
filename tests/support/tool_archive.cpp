/*
 * Builds real zip archives with the system's zip tool and then proves from their bytes that each
 * has the trait it stands for. packFolder works on a temporary copy, adds the Mac files if asked,
 * runs zip through the shell, and passes the result to readLayout, whose entries missingTrait
 * checks. The reader takes in the central directory only and does not unpack anything. Failures at
 * each stage are thrown as exceptions, so a test does not go on with a wrong fixture.
 */
#include "support/tool_archive.h"

#include "engine/io/file_io.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test {
namespace {

// Zip fields store the lowest byte first, so the loop starts at the last byte: 34 12 gives 0x1234.
// The cast to unsigned char keeps bytes of 0x80 and above from turning negative and spoiling the
// upper bits.
std::uint64_t little(const std::string& b, std::size_t at, int bytes) {
    if (at + static_cast<std::size_t>(bytes) > b.size()) throw std::runtime_error("archive cut short");
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::string slurp(const fs::path& file) {
    auto r = eng::readWholeFile(file);
    if (!r) throw std::runtime_error(r.message);
    return r.value;
}

void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    if (!eng::writeFileAtomically(file, bytes)) throw std::runtime_error("cannot write " + file.string());
}

// The quotes keep spaces and other special characters in a path from being taken up by the shell.
std::string shellQuoted(const fs::path& p) { return "'" + p.string() + "'"; }

// What Finder adds: an AppleDouble "._" twin in "__MACOSX/" for the folder, each file and each
// folder inside, and a ".DS_Store" in the folder (with its own twin).
void addMacFiles(const fs::path& work, const std::string& folder) {
    // The lengths are given because these strings contain zero bytes.
    const std::string appleDouble = std::string("\x00\x05\x16\x07\x00\x02\x00\x00", 8) + "Mac OS X        " +
                                    std::string("\x00\x00", 2);
    // Written before the folder is walked, so that it gets a twin as well.
    put(work / folder / ".DS_Store", std::string("\x00\x00\x00\x01", 4) + "Bud1" + std::string(64, '\0'));
    std::vector<fs::path> inside;
    for (const auto& e : fs::recursive_directory_iterator(work / folder)) inside.push_back(e.path().lexically_relative(work));
    // The walk yields only what is inside, so the folder itself is added by hand. For a folder
    // "a", a/b.png gets __MACOSX/a/._b.png and the folder gets __MACOSX/._a.
    inside.push_back(folder);
    for (const fs::path& rel : inside)
        put(work / "__MACOSX" / rel.parent_path() / ("._" + rel.filename().string()), appleDouble);
}

// Zip marks a folder entry by a slash at the end of its name.
bool isFolder(const CentralEntry& e) { return !e.name.empty() && e.name.back() == '/'; }

// Empty when the layout shows what the packing is named for; otherwise what it lacks.
std::string missingTrait(const ArchiveLayout& l, const std::string& folder, Packing how) {
    auto any = [&](auto pred) { return std::any_of(l.entries.begin(), l.entries.end(), pred); };
    // Folder entries are passed over, since they carry no data to describe or compress.
    auto everyFile = [&](auto pred) {
        return std::all_of(l.entries.begin(), l.entries.end(), [&](const CentralEntry& e) { return isFolder(e) || pred(e); });
    };
    auto described = [](const CentralEntry& e) { return (e.flags & 0x08) != 0; };
    // Comes before the switch because the checks on every file would also hold for an archive with
    // no files.
    if (!any([&](const CentralEntry& e) { return e.name.starts_with(folder + "/") && !isFolder(e); }))
        return "no file of the folder";
    switch (how) {
    case Packing::Finder:
        if (!any([](const CentralEntry& e) { return e.name.starts_with("__MACOSX/") && e.name.find("/._") != std::string::npos; }))
            return "no AppleDouble file";
        if (!any([&](const CentralEntry& e) { return e.name == folder + "/.DS_Store"; })) return "no .DS_Store";
        if (!any(isFolder)) return "no folder entries";
        return everyFile(described) ? "" : "a file without a data descriptor";
    case Packing::NoFolderEntries: return any(isFolder) ? "folder entries" : "";
    case Packing::Streamed: return everyFile(described) ? "" : "a file without a data descriptor";
    case Packing::Zip64: return l.zip64 ? "" : "no zip64 record";
    case Packing::Stored: return everyFile([](const CentralEntry& e) { return e.method == 0; }) ? "" : "a compressed file";
    // One deflated entry is enough: zip stores a file as it is when compression would not make it
    // smaller. Stored, by contrast, must hold for every file.
    case Packing::Deflated: return any([](const CentralEntry& e) { return e.method == 8; }) ? "" : "nothing deflated";
    }
    return "unknown packing";
}

} // namespace

const char* packingName(Packing how) {
    switch (how) {
    case Packing::Finder: return "Finder";
    case Packing::NoFolderEntries: return "no folder entries";
    case Packing::Streamed: return "streamed";
    case Packing::Zip64: return "zip64";
    case Packing::Stored: return "stored";
    case Packing::Deflated: return "deflated";
    }
    return "?";
}

ArchiveLayout readLayout(const std::string& b) {
    constexpr std::size_t kEnd = 22, kLocator = 20;
    // The end record is looked for only in the last 22 bytes, so an archive with a trailing
    // comment is refused. The size is tested first because the subtraction would wrap around on
    // shorter input.
    if (b.size() < kEnd || little(b, b.size() - kEnd, 4) != 0x06054b50)
        throw std::runtime_error("no end of central directory (or a comment)");
    const std::size_t end = b.size() - kEnd;
    ArchiveLayout layout;
    std::uint64_t count = little(b, end + 10, 2);
    std::uint64_t at = little(b, end + 16, 4);
    // A zip64 locator, if there is one, sits in the 20 bytes just before the end record and gives
    // the position of the zip64 record. The 64-bit count and offset there replace the short ones,
    // which may hold only filler values.
    if (end >= kLocator && little(b, end - kLocator, 4) == 0x07064b50) {
        std::uint64_t record = little(b, end - kLocator + 8, 8);
        if (little(b, record, 4) != 0x06064b50) throw std::runtime_error("zip64 locator without its record");
        layout.zip64 = true;
        count = little(b, record + 32, 8);
        at = little(b, record + 48, 8);
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        if (little(b, at, 4) != 0x02014b50) throw std::runtime_error("damaged central directory");
        CentralEntry e;
        e.flags = static_cast<std::uint16_t>(little(b, at + 8, 2));
        e.method = static_cast<std::uint16_t>(little(b, at + 10, 2));
        std::uint64_t nameLength = little(b, at + 28, 2);
        e.name = b.substr(at + 46, nameLength);
        layout.entries.push_back(e);
        // Each header is 46 fixed bytes followed by name, extra field and comment. With a name of
        // 5 bytes, an extra field of 24 and no comment, the next header starts 75 bytes on.
        at += 46 + nameLength + little(b, at + 30, 2) + little(b, at + 32, 2);
    }
    return layout;
}

void packFolder(const fs::path& parent, const std::string& folder, Packing how, const fs::path& archive) {
    // The copy takes the added Mac files, so the source stays unchanged, and it is removed on a
    // throw too.
    TempFolder work("pr_pack");
    fs::copy(parent / folder, work.path() / folder, fs::copy_options::recursive);
    std::string items = shellQuoted(folder);
    if (how == Packing::Finder) {
        addMacFiles(work.path(), folder);
        items += " __MACOSX";
    }
    fs::create_directories(archive.parent_path());
    // Given an existing archive, zip would update it and keep its old entries.
    fs::remove(archive);
    // Finder and Streamed share the -9 of Deflated; what sets them apart is the pipe.
    const char* flags = how == Packing::NoFolderEntries ? "-D" : how == Packing::Zip64 ? "-fz" : how == Packing::Stored ? "-0" : "-9";
    const bool streamed = how == Packing::Finder || how == Packing::Streamed;
    // Written to a pipe, zip cannot seek back, so each entry's sizes follow its data; its own
    // status is kept, since the pipe's is cat's.
    const fs::path status = work.path() / "zip_status";
    std::string zip = std::string("zip -q -r ") + flags + " " + (streamed ? "-" : shellQuoted(archive)) + " " + items;
    // The command changes into the copy so that entry names start at the folder, which means a
    // relative archive path would be resolved there; pass an absolute one. The status file lies
    // beside the items but is not packed, as zip is given them by name.
    std::string command = "cd " + shellQuoted(work.path()) + " && " +
                          (streamed ? "{ " + zip + "; echo $? > " + shellQuoted(status) + "; } | cat > " + shellQuoted(archive)
                                    : zip + "; echo $? > " + shellQuoted(status));
    // The shell's own result does not carry zip's, because echo or cat runs last, so the saved
    // status is checked too.
    if (std::system(command.c_str()) != 0 || slurp(status) != "0\n") throw std::runtime_error("failed: " + command);
    if (!fs::exists(archive) || fs::file_size(archive) == 0) throw std::runtime_error("no archive from: " + command);
    if (std::string lacks = missingTrait(readLayout(slurp(archive)), folder, how); !lacks.empty())
        throw std::runtime_error(std::string(packingName(how)) + " archive " + archive.string() + ": " + lacks);
}

} // namespace test
