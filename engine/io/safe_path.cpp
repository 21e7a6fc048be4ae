/*
 * Checks a path segment by segment and returns the first reason to refuse it.
 */
#include "engine/io/safe_path.h"

namespace eng {

std::string relativePathProblem(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.find('\0') != std::string_view::npos) return "NUL byte in path";
    if (path.front() == '/') return "absolute path";
    if (path.back() == '/') path.remove_suffix(1);
    std::size_t start = 0;
    // The <= lets an empty last segment be seen: "a//" loses one slash, then start reaches 2, the
    // size of "a/", and it is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty()) return "empty path segment";
        if (seg == "..") return "path climbs out with \"..\"";
        if (seg == ".") return "\".\" path segment";
        start = end + 1;
    }
    return {};
}

} // namespace eng
