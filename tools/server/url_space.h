// The server's URL space: turning a request path into a key (no leading slash, the debug prefix
// "zarto/debug/" folded to "zarto/"), checking that a key is a plain relative path, and finding the
// file a key names below a folder without leaving it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// "/zarto/debug/pell_ridge/x" -> "zarto/pell_ridge/x"; "/a/b" -> "a/b".
std::string pathKey(std::string_view requestPath);

// True for a non-empty relative path of plain names: no "." or ".." segment, no empty segment,
// no backslash or NUL.
bool isPlainKey(std::string_view key);

// True for a key that tries to climb or hide: a "." or ".." segment, a backslash or a NUL.
bool isClimbingKey(std::string_view key);

// The regular file that a plain key names below base, or nothing when there is none or when it
// would lie outside base once links are followed.
std::optional<std::filesystem::path> fileUnder(const std::filesystem::path& base, std::string_view key);

// Content type for a file name, by its extension.
std::string contentTypeFor(std::string_view fileName);

}  // namespace server
