// SHA-1 digests as 40 lower-case hexadecimal digits (multipart boundaries, fingerprints).
// Not for security decisions.
#pragma once
#include <string>
#include <string_view>

namespace eng {

std::string sha1Hex(std::string_view data);

} // namespace eng
