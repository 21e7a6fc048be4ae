// ZipWriter: makes zip archives for tests, tools and benchmarks (libzip). It writes what it is
// told, hostile names and symbolic-link entries included, so the extractor's refusals can be
// tested; it is not used by the game at run time.
#pragma once
#include "engine/io/status.h"

#include <deque>
#include <filesystem>
#include <string>

struct zip;

namespace eng {

class ZipWriter {
public:
    enum class Method { Store, Deflate };

    explicit ZipWriter(const std::filesystem::path& archive);  // replaces any file there
    ~ZipWriter();  // closes (writes) the archive when close() was not called
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool isOpen() const { return zip_ != nullptr; }
    Status addFile(const std::string& name, std::string data, Method method = Method::Deflate);
    Status addFolder(const std::string& name);  // name ends in "/"
    Status addSymlink(const std::string& name, std::string target);  // unix mode S_IFLNK
    // Any unix mode, file type bits included (a FIFO, a device).
    Status addWithMode(const std::string& name, std::string data, unsigned mode, Method method = Method::Deflate);
    Status addEncrypted(const std::string& name, std::string data, const std::string& password);  // AES-256
    Status close();

private:

    zip* zip_ = nullptr;
    std::string openError_;
    std::deque<std::string> buffers_;  // libzip reads them at close()
};

} // namespace eng
