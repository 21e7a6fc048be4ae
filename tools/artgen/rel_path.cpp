/*
 * Works on the text of slash-separated paths alone, without asking the disk or normalising
 * anything.
 */
#include "tools/artgen/rel_path.h"

#include <cctype>

namespace artgen {

bool isPlainRelative(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    if (p.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (true) {
        // Each round tests one component. A doubled or trailing slash, as in "a//b" or "a/",
        // leaves an empty component and is refused.
        size_t end = p.find('/', start);
        std::string_view part = p.substr(start, end == std::string_view::npos ? p.npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::string joinRel(std::string_view folder, std::string_view path) {
    if (folder.empty()) return std::string(path);
    std::string out(folder);
    out += '/';
    out += path;
    return out;
}

std::string extensionOf(std::string_view p) {
    size_t slash = p.rfind('/');
    size_t dot = p.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string ext(p.substr(dot + 1));
    // tolower() is undefined for negative values, hence the cast through unsigned char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

} // namespace artgen
