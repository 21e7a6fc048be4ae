/*
 * Turns a multipart/form-data body into a list of named parts held in memory. parseMultipart takes
 * the boundary from the Content-Type header, cuts the body at each delimiter, has readPartHeaders
 * fill in a part's name, filename and type, and then copies the bytes after the headers as its
 * value. The Content-Type header and the part headers go through the same parameter reader,
 * headerParam. The first fault ends the parse, and the parts read so far are dropped with it.
 * Nothing is kept between calls.
 */
#include "tools/server/multipart.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

constexpr std::string_view kCrlf = "\r\n";

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char gives for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Header parameters such as `name="x"; filename="y"`: value of `key`, quoted or bare.
std::optional<std::string> headerParam(std::string_view header, std::string_view key) {
    // The search starts at the first ';', so the leading value, such as form-data, is never taken
    // for a parameter.
    size_t pos = 0;
    while ((pos = header.find(';', pos)) != std::string_view::npos) {
        std::string_view rest = trim(header.substr(pos + 1));
        size_t eq = rest.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        // Only the header's side is lowered, so callers must pass key in lower case.
        if (lower(trim(rest.substr(0, eq))) == key) {
            std::string_view value = trim(rest.substr(eq + 1));
            if (!value.empty() && value.front() == '"') {
                size_t close = value.find('"', 1);
                if (close == std::string_view::npos) return std::nullopt;
                // For "abc" in quotes the closing quote is at 4, so three characters are taken
                // from index 1.
                return std::string(value.substr(1, close - 1));
            }
            return std::string(trim(value.substr(0, value.find(';'))));
        }
        ++pos;
    }
    return std::nullopt;
}

// Reads the header block of one part into `part`; false with a message on a fault.
bool readPartHeaders(std::string_view block, FormPart& part, std::string& error) {
    bool disposition = false;
    while (!block.empty()) {
        size_t end = block.find(kCrlf);
        std::string_view line = block.substr(0, end);
        // The caller cuts the block before the empty line, so its last line has no CRLF; that line
        // is taken whole and the block becomes empty, which ends the loop.
        block = end == std::string_view::npos ? std::string_view() : block.substr(end + 2);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            error = "malformed part header: " + std::string(line);
            return false;
        }
        const std::string name = lower(trim(line.substr(0, colon)));
        const std::string_view value = trim(line.substr(colon + 1));
        if (name == "content-disposition") {
            if (lower(trim(value.substr(0, value.find(';')))) != "form-data") {
                error = "part is not form-data";
                return false;
            }
            std::optional<std::string> fieldName = headerParam(value, "name");
            if (!fieldName || fieldName->empty()) {
                error = "part without a field name";
                return false;
            }
            part.name = *fieldName;
            // Stays unset when the parameter is absent, while filename="" gives an empty string,
            // so a file part without a name can still be told from a plain field.
            part.filename = headerParam(value, "filename");
            disposition = true;
        } else if (name == "content-type") {
            part.contentType = std::string(value);
        }
    }
    // Headers may come in any order and unknown ones are skipped, but without a disposition the
    // part has no name and is refused.
    if (!disposition) error = "part without Content-Disposition";
    return disposition;
}

}  // namespace

const FormPart* Form::find(std::string_view name) const {
    // Searching from the back lets a repeated field's last value win. The pointer refers into
    // parts and is valid only while that vector is unchanged.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

std::optional<std::string> multipartBoundary(std::string_view contentType) {
    // The media type is compared without regard to case or parameters; the boundary itself keeps
    // its case, since it must match the body byte for byte.
    if (lower(trim(contentType.substr(0, contentType.find(';')))) != "multipart/form-data") return std::nullopt;
    std::optional<std::string> boundary = headerParam(contentType, "boundary");
    // RFC 2046: 1 to 70 characters.
    if (!boundary || boundary->empty() || boundary->size() > 70) return std::nullopt;
    return boundary;
}

std::optional<Form> parseMultipart(std::string_view contentType, std::string_view body, std::string& error) {
    std::optional<std::string> boundary = multipartBoundary(contentType);
    if (!boundary) {
        error = "Content-Type is not multipart/form-data with a boundary";
        return std::nullopt;
    }
    const std::string dash = "--" + *boundary;
    // The CRLF before the dashes counts as part of the delimiter, so it does not end up in the
    // value before it, while line breaks inside a value stay.
    const std::string delimiter = std::string(kCrlf) + dash;

    // The first boundary opens the body or follows a preamble that ends in a line break.
    size_t pos = body.substr(0, dash.size()) == dash ? 0 : body.find(delimiter);
    if (pos == std::string_view::npos) {
        error = "no opening boundary";
        return std::nullopt;
    }
    if (pos != 0) pos += kCrlf.size();

    Form form;
    for (;;) {
        size_t after = pos + dash.size();
        if (body.substr(after, 2) == "--") return form;  // closing delimiter; the rest is epilogue
        while (after < body.size() && (body[after] == ' ' || body[after] == '\t')) ++after;
        // At the end of the body substr gives an empty view, so a body that stops right after a
        // boundary fails here instead of throwing.
        if (body.substr(after, 2) != kCrlf) {
            error = "boundary line not ended by CRLF";
            return std::nullopt;
        }
        const size_t start = after + 2;
        const size_t next = body.find(delimiter, start);
        if (next == std::string_view::npos) {
            error = "body ends without the closing boundary";
            return std::nullopt;
        }
        std::string_view content = body.substr(start, next - start);
        // Only the first empty line separates headers from value; later ones belong to the value.
        const size_t headersEnd = content.find("\r\n\r\n");
        if (headersEnd == std::string_view::npos) {
            error = "part headers not ended by an empty line";
            return std::nullopt;
        }
        FormPart part;
        if (!readPartHeaders(content.substr(0, headersEnd), part, error)) return std::nullopt;
        part.value = std::string(content.substr(headersEnd + 4));
        form.parts.push_back(std::move(part));
        // Steps over the delimiter's CRLF, because the top of the loop measures from the dashes.
        pos = next + kCrlf.size();
    }
}

}  // namespace server
