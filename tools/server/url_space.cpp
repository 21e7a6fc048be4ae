/*
 * Maps request paths to keys, and keys to files below a folder. pathKey only normalises and checks
 * nothing; fileUnder does the checking, first on the key's text and then on the resolved path,
 * because links show only on disk.
 */
#include "tools/server/url_space.h"

#include <algorithm>
#include <array>
#include <utility>

namespace server {

namespace fs = std::filesystem;

std::string pathKey(std::string_view requestPath) {
    while (!requestPath.empty() && requestPath.front() == '/') requestPath.remove_prefix(1);
    constexpr std::string_view debug = "zarto/debug/";
    if (requestPath.substr(0, debug.size()) == debug) {
        return "zarto/" + std::string(requestPath.substr(debug.size()));
    }
    return std::string(requestPath);
}

namespace {

// Calls fn with each segment of key until fn returns true; true when one did.
template <typename Fn>
bool anySegment(std::string_view key, Fn fn) {
    // An empty piece counts as a segment: "a//b" gives "a", "" and "b", and "a/" ends with "".
    size_t start = 0;
    for (;;) {
        size_t end = key.find('/', start);
        if (fn(key.substr(start, end == std::string_view::npos ? end : end - start))) return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

}  // namespace

bool isClimbingKey(std::string_view key) {
    // Segments are split at '/' alone, so a backslash could otherwise carry a separator past the
    // check.
    if (key.find('\\') != std::string_view::npos || key.find('\0') != std::string_view::npos) return true;
    return anySegment(key, [](std::string_view s) { return s == "." || s == ".."; });
}

bool isPlainKey(std::string_view key) {
    if (key.empty() || isClimbingKey(key)) return false;
    // This also refuses a leading '/', which matters because joining an absolute path to a folder
    // would replace the folder.
    return !anySegment(key, [](std::string_view s) { return s.empty(); });
}

std::optional<fs::path> fileUnder(const fs::path& base, std::string_view key) {
    if (!isPlainKey(key)) return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::canonical(base, ec);
    if (ec) return std::nullopt;
    // Fails for a file that does not exist, which ends as nothing found.
    const fs::path file = fs::canonical(root / fs::path(std::string(key)), ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    // A link inside the folder may still point out of it.
    auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The file lies inside only if all of the root's components were matched. Comparing components
    // rather than text keeps /srv/root2/x from passing for /srv/root.
    if (rootEnd != root.end()) return std::nullopt;
    return file;
}

std::string contentTypeFor(std::string_view fileName) {
    static const std::array<std::pair<std::string_view, std::string_view>, 11> types = {{
        {".zip", "application/zip"},
        {".json", "application/json; charset=utf-8"},
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".mp3", "audio/mpeg"},
        {".mp4", "video/mp4"},
        {".atlas", "text/plain; charset=utf-8"},
    }};
    // The comparison is case-sensitive, and the order is free because no listed extension is the
    // ending of another.
    for (const auto& [ext, type] : types) {
        if (fileName.size() >= ext.size() && fileName.substr(fileName.size() - ext.size()) == ext) {
            return std::string(type);
        }
    }
    return "application/octet-stream";
}

}  // namespace server
