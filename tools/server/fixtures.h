// Fixture files: the answers of the server, one file per path key in a folder that mirrors the URL
// space ("<dir>/zarto/pell_ridge/ads/init.php" answers that path), read anew at every request so
// that a test can change an answer while the server runs. Beside a body file an optional
// "<key>.meta.json" changes how the path is answered (also for static files):
//   {"status": 500, "delay_ms": 2000, "content_type": "...", "body": "other/key",
//    "stall_after_bytes": 100, "stall_ms": 60000, "times": 3}
// "times" limits the meta file to the first requests after it was written; later ones are answered
// as if it were absent (a server that fails three times, then answers).
// Text bodies have "{{origin}}" replaced by the server's own "http://127.0.0.1:PORT".
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// How a path is answered beyond its body; every field optional.
struct FixtureMeta {
    std::optional<int> status;
    int delayMs = 0;
    std::optional<std::string> contentType;
    std::optional<std::string> body;  // key of another fixture file to send instead
    std::optional<std::uint64_t> stallAfterBytes;  // send headers and this many bytes, then stall
    int stallMs = 60000;                           // how long the stall lasts before the connection drops
    std::optional<int> times;                      // requests it applies to, counted from its writing
    std::string version;                           // changes whenever the meta file is rewritten
};

// The fixture folder of one server.
class Fixtures {
public:
    Fixtures(std::filesystem::path dir, std::string origin);

    // The key's body file, when there is one.
    std::optional<std::filesystem::path> bodyFile(std::string_view key) const;

    // The key's meta file, read now. Nothing when there is none; on a bad file sets error.
    std::optional<FixtureMeta> meta(std::string_view key, std::string& error) const;

    // Text with "{{origin}}" expanded.
    std::string expand(std::string text) const;

    const std::string& origin() const { return origin_; }

private:
    std::filesystem::path dir_;
    std::string origin_;
};

// True for keys that name meta files, which are never answered as bodies.
bool isMetaKey(std::string_view key);

}  // namespace server
