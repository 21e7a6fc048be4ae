// Archives of a folder packed the ways common tools pack one, for the tests that check a download
// takes them: the zip command line tool (Info-ZIP, as scripts/setup installs it) with its flags,
// and a Mac's Finder, whose "Compress" puts a "__MACOSX/" folder of "._" AppleDouble files beside
// the folder, a ".DS_Store" inside it, and streams every entry with a data descriptor. Each
// archive is read back and must really show the trait it is named for, so a test that takes it
// fails for the reason it names, never because its fixture was not what it claims.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

enum class Packing { Finder, NoFolderEntries, Streamed, Zip64, Stored, Deflated };

const char* packingName(Packing how);
inline constexpr Packing kPackings[] = {Packing::Finder, Packing::NoFolderEntries, Packing::Streamed,
                                        Packing::Zip64,  Packing::Stored,          Packing::Deflated};

// Packs parent/folder into archive (replaced), the folder's name as the archive's root folder.
// parent/folder is left as it is. Throws std::runtime_error when the tool fails or the archive
// lacks its trait.
void packFolder(const std::filesystem::path& parent, const std::string& folder, Packing how,
                const std::filesystem::path& archive);

// One entry of an archive's central directory, as written.
struct CentralEntry {
    std::string name;
    std::uint16_t flags = 0;   // bit 3: sizes and checksum follow the data (a data descriptor)
    std::uint16_t method = 0;  // 0 stored, 8 deflated
};

struct ArchiveLayout {
    std::vector<CentralEntry> entries;
    bool zip64 = false;  // a zip64 end of central directory record
};

// Reads the central directory of the archive's bytes; throws std::runtime_error when it has none.
ArchiveLayout readLayout(const std::string& bytes);

} // namespace test
