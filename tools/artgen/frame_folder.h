// The shorthand for a folder of frames that share geometry and colour: one entry of a manifest's
// "pictures" with "folder" and "frames" instead of "path" stands for one plain entry per frame,
// "<folder>/<frame>.png" (".jpg" with "format": "jpg"), each with the entry's other keys.
// "frames" is a list of names, or a count N for the frames "1" to "N". Expanding is only text:
// a frame compares with a plain entry of the same file exactly as that entry would.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace artgen {

bool isFrameFolder(const nlohmann::ordered_json& entry);

// The plain entries, in frame order; throws ManifestError naming `source` and `where`.
std::vector<nlohmann::ordered_json> expandFrameFolder(const nlohmann::ordered_json& entry, const std::string& source,
                                                      const std::string& where);

} // namespace artgen
