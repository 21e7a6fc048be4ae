// Colour helpers of the skeleton runtime: the hex text form of the skeleton files
// ("rrggbbaa" or "rrggbb") and the tint product. The colour type is the display's.
#pragma once
#include "engine/display/color.h"

#include <optional>
#include <string_view>

namespace eng::skel {

// Parses 8 hex digits (rgba) or 6 (rgb, alpha 1); nothing for anything else.
std::optional<Color> parseHexColor(std::string_view hex);

// Component by component: slot x attachment x skeleton.
inline Color tint(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

} // namespace eng::skel
