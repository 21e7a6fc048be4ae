/*
 * Builds a repeatable zip from a folder on disk. Packing first rewrites the two generated text
 * files inside the source folder, then walks the folder again and adds what it finds under one top
 * directory. Sorted names and one fixed timestamp keep entry order and times the same from run to
 * run. When libzip cannot add an entry or write the archive, one helper discards the open handle
 * and throws.
 */
#include "tools/artgen/stage_archive.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace artgen {
namespace {

constexpr time_t kFixedTime = 1577836800;   // 2020-01-01: archives do not change between rebuilds

std::vector<std::string> filesBelow(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), folder).generic_string());
    // Directory iteration order is unspecified, so without the sort the list and the entry order
    // could differ between runs.
    std::sort(out.begin(), out.end());
    return out;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

[[noreturn]] void zipFailed(zip_t* z, const std::string& what) {
    // The text must be copied before zip_discard, which frees the handle that owns it.
    std::string msg = what + ": " + zip_strerror(z);
    zip_discard(z);
    throw std::runtime_error(msg);
}

} // namespace

std::string archiveServerPath(const std::string& kind, const std::string& id, const std::string& version) {
    std::string p = "zarto/pell_ridge/resources/prod/";
    if (!version.empty()) p += version + "/";
    return p + kind + "/" + id + ".zip";
}

void packStageFolder(const std::filesystem::path& folder, const std::string& id, const std::string& version,
                     const std::filesystem::path& zipFile) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    // Both go before the walk, so a repeated run does not list the files left by the last one.
    fs::remove(folder / "filelist.txt");
    fs::remove(folder / "version.txt");
    std::string list;
    for (const std::string& f : filesBelow(folder)) list += f + "\n";
    writeText(folder / "filelist.txt", list);
    writeText(folder / "version.txt", version);

    fs::create_directories(zipFile.parent_path());
    // ZIP_EXCL makes zip_open fail on an existing file.
    fs::remove(zipFile);
    int err = 0;
    zip_t* z = zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_EXCL, &err);
    if (!z) throw std::runtime_error("cannot create " + zipFile.string());
    zip_int64_t dir = zip_dir_add(z, id.c_str(), ZIP_FL_ENC_UTF_8);
    if (dir < 0) zipFailed(z, "zip " + id);
    zip_file_set_mtime(z, static_cast<zip_uint64_t>(dir), kFixedTime, 0);
    for (const std::string& f : filesBelow(folder)) {
        std::string name = id + "/" + f;
        // Length -1 means up to the file's end. libzip reads the data only in zip_close, so the
        // files must stay in place until then.
        zip_source_t* src = zip_source_file(z, (folder / f).c_str(), 0, -1);
        if (!src) zipFailed(z, "zip " + name);
        zip_int64_t idx = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // The archive owns the source only after a successful add.
            zip_source_free(src);
            zipFailed(z, "zip " + name);
        }
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(idx), kFixedTime, 0);
    }
    if (zip_close(z) != 0) zipFailed(z, "write " + zipFile.string());
}

} // namespace artgen
