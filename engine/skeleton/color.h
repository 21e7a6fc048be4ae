// RGBA colour of the skeleton runtime (components 0 to 1) and its hex text form
// ("rrggbbaa" or "rrggbb"). Not a general colour library.
#pragma once
#include <optional>
#include <string_view>

namespace eng {

// Components 0 to 1; multiplied together for slot x attachment x skeleton.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    friend Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

// Parses 8 hex digits (rgba) or 6 (rgb, alpha 1); nothing for anything else.
std::optional<Color> parseHexColor(std::string_view hex);

} // namespace eng
