// The request log: one JSON object a line, appended and flushed as each request is answered, so a
// test can read what the game sent. Each line holds "time" (UTC), "method", "path", "query",
// "fields" (form fields by name), "files" (file parts, when any), "status" and "error" (why a
// request was refused, when it was).
#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

namespace server {

// Appends log lines to one file; does nothing without a file.
class RequestLog {
public:
    // Opens path for appending; an empty path logs nothing. Throws when the file cannot be opened.
    explicit RequestLog(const std::filesystem::path& path);

    void write(nlohmann::ordered_json entry);

private:
    std::mutex mutex_;
    std::ofstream out_;
};

}  // namespace server
