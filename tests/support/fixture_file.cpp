/*
 * Writes plain files and zip archives for tests, making their folders first and checking the
 * result on disk. Failed writes throw, while an archive left open is reported when it is
 * destroyed.
 */
#include "support/fixture_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace test {

namespace fs = std::filesystem;

namespace {

fs::path withFolders(fs::path file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec || (file.has_parent_path() && !fs::is_directory(file.parent_path())))
        throw std::runtime_error("fixture folder not made: " + file.parent_path().string() + " " + ec.message());
    return file;
}

} // namespace

void writeFixture(const fs::path& path, std::string_view bytes) {
    std::ofstream out(withFolders(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the stream's state and the size
    // read below is final.
    out.close();
    std::error_code ec;
    if (!out || fs::file_size(path, ec) != bytes.size() || ec)
        throw std::runtime_error("fixture not written: " + path.string());
}

// The base is initialised before path_, so the folders stand before the writer gets the path, and
// archive is moved from only after that.
ZipFixture::ZipFixture(fs::path archive) : eng::ZipWriter(withFolders(archive)), path_(std::move(archive)) {}

ZipFixture::~ZipFixture() {
    // A destructor must not throw, so this records a test failure instead.
    if (isOpen()) ADD_FAILURE() << "zip fixture " << path_ << " was never finished";
}

void ZipFixture::add(const std::string& name, std::string data) {
    if (auto s = addFile(name, std::move(data)); !s) throw std::runtime_error("zip fixture " + path_.string() + ": " + s.message);
}

void ZipFixture::finish() {
    eng::Status s = close();
    if (!s || !fs::is_regular_file(path_))
        throw std::runtime_error("zip fixture not written: " + path_.string() + " " + s.message);
}

} // namespace test
