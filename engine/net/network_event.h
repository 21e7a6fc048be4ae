// What a request or download reports to its listener, and what a caller may set on one.
// Field names follow what the game reads: isError, status, response, phase, bytesEstimated,
// bytesTransferred.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Identifies one request or download; a default one identifies nothing.
struct HttpHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const HttpHandle&) const = default;
};

// Zero means no limit of that kind (curl's own connect limit then applies).
struct HttpTimeouts {
    long connectMs = 0;
    long totalMs = 0;
    long stallMs = 0;  // fail when no byte arrives for this long
};

struct RequestOptions {
    HttpHeaders headers;
    std::string body;
    HttpTimeouts timeouts;
};

struct NetworkEvent {
    HttpHandle handle;
    std::string url;
    // downloads: "began", "progress", "ended"; requests: "ended". Http alone hears "held".
    std::string phase = "ended";
    bool isError = false;         // no answer (no connection, time-out, local failure)
    int status = -1;              // the HTTP status; -1 when no answer came
    std::string response;         // requests: the answer's body; downloads: empty
    HttpHeaders responseHeaders;  // as received, of the final answer
    std::int64_t bytesEstimated = -1;  // -1 when the server gave no length
    std::int64_t bytesTransferred = 0;
    std::string errorMessage;     // why isError is set
    bool timedOut = false;
    long holdMs = 0;  // "held": the server holds the rest of its answer this long on purpose
};

} // namespace eng
