// Files a test writes for itself. Each helper checks that what it wrote really stands on disk
// (the folder was made, the writer closed the file), so a test whose fixture was never written
// fails for that reason rather than later, for another that looks like the fault it names.
#pragma once
#include "engine/io/zip_writer.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

// Writes bytes to path, making its folders; throws std::runtime_error unless the file then
// holds exactly them.
void writeFixture(const std::filesystem::path& path, std::string_view bytes);

// A zip archive written by a test. Its folders are made first; finish() closes it and throws
// unless the archive stands on disk; one that was never finished fails the test when it goes.
class ZipFixture : public eng::ZipWriter {
public:
    explicit ZipFixture(std::filesystem::path archive);
    ~ZipFixture();
    ZipFixture(const ZipFixture&) = delete;
    ZipFixture& operator=(const ZipFixture&) = delete;

    void add(const std::string& name, std::string data);  // throws when the entry is refused
    void finish();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace test
