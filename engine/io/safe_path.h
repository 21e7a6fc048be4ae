// The one rule for paths that come from data (saved files, server answers, archive entries):
// a plain relative path that stays below its base folder. Not a normaliser: anything unusual
// is refused rather than repaired.
#pragma once
#include <string>
#include <string_view>

namespace eng {

// Empty when the path is a plain relative path: segments separated by single "/", none empty,
// "." or "..", no leading "/", no NUL byte; one trailing "/" (a folder name) is allowed.
// Otherwise the reason it is refused.
std::string relativePathProblem(std::string_view path);

inline bool isPlainRelativePath(std::string_view path) { return relativePathProblem(path).empty(); }

} // namespace eng
