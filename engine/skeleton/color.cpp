/*
 * Turns hex colour text into components from 0 to 1, two digits at a time, and returns nothing for
 * a wrong length or a character that isn't a hex digit.
 */
#include "engine/skeleton/color.h"

namespace eng::skel {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Color> parseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    double parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexDigit(hex[i]);
        int lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For example, "80" gives 128 / 255, about 0.502; six digits never reach parts[3], so
        // alpha stays 1.
        parts[i / 2] = (hi * 16 + lo) / 255.0;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

} // namespace eng::skel
