// A 2 x 2 matrix [a b; c d] (columns are the x and y axes), for bone frames and constraints,
// and the angle helpers they share (angles in degrees).
#pragma once
#include <cmath>
#include <numbers>

namespace eng::skel {

inline constexpr float kRadians = std::numbers::pi_v<float> / 180;
inline constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// The same turn within -180 to 180.
inline float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Direction of a vector, in degrees.
inline float angleOf(float x, float y) { return std::atan2(y, x) * kDegrees; }

struct Mat2 {
    float a = 1, b = 0, c = 0, d = 1;

    float det() const { return a * d - b * c; }
    // The identity when the matrix cannot be inverted.
    Mat2 inverse() const {
        float k = det();
        if (std::fabs(k) < 1e-12f) return {};
        return {d / k, -b / k, -c / k, a / k};
    }
    void apply(float x, float y, float& ox, float& oy) const {
        ox = a * x + b * y;
        oy = c * x + d * y;
    }
};

inline Mat2 operator*(const Mat2& p, const Mat2& l) {
    return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c, p.c * l.b + p.d * l.d};
}

} // namespace eng::skel
