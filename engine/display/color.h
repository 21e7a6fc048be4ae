// Colour with components 0..1; anything above 1 counts as 1 and below 0 as 0.
#pragma once
#include <algorithm>

namespace eng {

struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    static Color clamped(double r, double g, double b, double a = 1) {
        auto c = [](double v) { return std::clamp(v, 0.0, 1.0); };
        return {c(r), c(g), c(b), c(a)};
    }
    bool operator==(const Color&) const = default;
};

} // namespace eng
