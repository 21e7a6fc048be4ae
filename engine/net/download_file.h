// The file a download writes into: bytes go to a temporary file beside the target through a
// large buffer, and the temporary is renamed over the target when the answer is complete
// (whatever its status) or removed when the transfer fails or is cancelled. Used on the curl worker.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class DownloadFile {
public:
    explicit DownloadFile(std::filesystem::path target);
    ~DownloadFile();  // discards an unfinished file
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    bool open();  // false with error() set
    bool append(std::string_view bytes);
    bool finish();  // flush, close, rename into place
    void discard();
    const std::string& error() const { return error_; }

private:
    bool flush();

    std::filesystem::path target_;
    std::string tempPath_;
    int fd_ = -1;
    std::string buffer_;
    std::string error_;
};

} // namespace eng
