// One answer of the server before it is sent: status, type, body (text in memory or a file streamed
// from disk), and the test knobs of a fixture meta file (a delay before the body, a stall after
// part of it). Sending is the only place that touches the HTTP library's response.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace httplib {
struct Response;
}

namespace server {

struct FixtureMeta;

// An answer being prepared.
struct Answer {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::optional<std::filesystem::path> file;  // sent instead of body when set
    int delayMs = 0;
    std::optional<std::uint64_t> stallAfterBytes;
    int stallMs = 0;
    std::string error;  // why the request was refused, for the log; empty when it was not
};

// A refusal: {"error": message} with that status.
Answer refusal(int status, std::string message);

// Applies a fixture meta file's status, type, delay and stall to an answer.
void applyMeta(Answer& answer, const FixtureMeta& meta);

// Headers of an answer held on purpose: after this many bytes of the body, the server holds the
// rest for this long (a delay holds it all, a stall the part after stall_after_bytes).
inline constexpr const char* kHoldAfterBytesHeader = "X-Hold-After-Bytes";
inline constexpr const char* kHoldMsHeader = "X-Hold-Ms";

// Fills the response: the headers at once, a delay before the body, a stall inside it.
void send(const Answer& answer, httplib::Response& response);

}  // namespace server
