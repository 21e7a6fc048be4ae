// Reading multipart/form-data bodies, as the game's request client writes them: a preamble before
// the first boundary, a valueless last field, values holding line breaks. Strict about structure
// (boundaries, part headers, the closing delimiter); every fault comes back as a message, never
// as an exception. Not a general MIME reader: no nested multiparts, no transfer decodings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// One part of a form: a field, or a file when the part names a filename.
struct FormPart {
    std::string name;
    std::string value;
    std::optional<std::string> filename;
    std::string contentType;  // the part's own Content-Type, "" when absent
};

// A parsed form body, parts in body order.
struct Form {
    std::vector<FormPart> parts;

    // The last part of that name, or null.
    const FormPart* find(std::string_view name) const;
};

// The boundary named by a Content-Type header, or nothing when the header is not
// multipart/form-data or names no usable boundary.
std::optional<std::string> multipartBoundary(std::string_view contentType);

// Parses body with the boundary of contentType. On failure returns nothing and sets error.
std::optional<Form> parseMultipart(std::string_view contentType, std::string_view body, std::string& error);

}  // namespace server
