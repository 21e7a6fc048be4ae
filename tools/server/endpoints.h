// The game's API paths that the server knows by name: their method, the form fields or query
// parameters a request must carry, and the kind of answer. Paths are keys in the URL space with the
// debug prefix folded away ("zarto/debug/x" answers like "zarto/x"). Everything else is served
// from fixture or static files as it lies.
#pragma once

#include <string_view>
#include <vector>

namespace server {

// One named path.
struct Endpoint {
    std::string_view key;     // e.g. "zarto/pell_ridge/ads/init.php"
    std::string_view method;  // "POST" (multipart form) or "GET"
    std::vector<std::string_view> fields;  // required form fields (POST) or query parameters (GET)
    std::string_view contentType;
};

// The endpoint of a key, or null.
const Endpoint* findEndpoint(std::string_view key);

// Every named endpoint, in the table's order.
const std::vector<Endpoint>& endpoints();

}  // namespace server
