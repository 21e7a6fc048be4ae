// Checks and joins the relative paths that manifests and data files name. A path is accepted only
// when it stays inside its folder: no absolute paths, no "..", no empty or "." components, no
// backslashes. Not a general path library.
#pragma once
#include <string>
#include <string_view>

namespace artgen {

// True when `p` is a plain relative path ("a/b.png"); an empty path is refused.
bool isPlainRelative(std::string_view p);

// `folder` + "/" + `path`, where an empty folder stands for the root.
std::string joinRel(std::string_view folder, std::string_view path);

// The lower-case extension without the dot ("png"), empty when there is none.
std::string extensionOf(std::string_view p);

} // namespace artgen
