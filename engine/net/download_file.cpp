/*
 * Writes a download through a memory buffer into a temporary file beside the target, and renames
 * it over the target in finish. Until then an existing target is untouched; a failed finish,
 * discard or the destructor removes the temporary file.
 */
#include "engine/net/download_file.h"

#include "engine/io/file_io.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {
constexpr std::size_t kBufferSize = 1 << 20;
}

DownloadFile::DownloadFile(std::filesystem::path target) : target_(std::move(target)) {}

DownloadFile::~DownloadFile() { discard(); }

bool DownloadFile::open() {
    tempPath_ = hiddenSibling(target_, ".part.XXXXXX").string();
    // mkstemp replaces the X's in place, so tempPath_ then holds the real name.
    fd_ = ::mkstemp(tempPath_.data());
    if (fd_ < 0) {
        error_ = "cannot create " + target_.string() + ": " + std::strerror(errno);
        tempPath_.clear();
        return false;
    }
    ::fchmod(fd_, 0644);
    buffer_.reserve(kBufferSize);
    return true;
}

bool DownloadFile::append(std::string_view bytes) {
    // With 1,000,000 bytes buffered, 100,000 more would exceed 1,048,576, so the buffer is written
    // first.
    if (buffer_.size() + bytes.size() > kBufferSize && !flush()) return false;
    if (bytes.size() >= kBufferSize) {
        buffer_.assign(bytes);
        return flush();
    }
    buffer_.append(bytes);
    return true;
}

bool DownloadFile::flush() {
    const char* p = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = "cannot write " + target_.string() + ": " + std::strerror(errno);
            return false;
        }
        // A write may take only part of the data; the loop continues with the rest.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    buffer_.clear();
    return true;
}

bool DownloadFile::finish() {
    if (fd_ < 0) return false;
    bool ok = flush();
    // Closing can reveal a late write error, but an earlier flush error is kept.
    if (::close(fd_) != 0 && ok) {
        error_ = "cannot write " + target_.string() + ": " + std::strerror(errno);
        ok = false;
    }
    // Cleared even when close failed, so that discard does not close it again.
    fd_ = -1;
    if (ok && ::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        error_ = "cannot replace " + target_.string() + ": " + std::strerror(errno);
        ok = false;
    }
    if (ok) tempPath_.clear();
    else discard();
    return ok;
}

void DownloadFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
}

} // namespace eng
