#include "engine/skeleton/curve.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {
namespace {

// One coordinate of the Bezier from 0 to 1 with inner control values p1, p2, at parameter s.
double bezierAt(double s, double p1, double p2) {
    double r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

double bezierSlope(double s, double p1, double p2) {
    double r = 1 - s;
    return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

} // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    return Curve(Kind::Bezier, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f), cy2);
}

float Curve::apply(float t) const {
    if (kind_ == Kind::Linear) return t;
    if (kind_ == Kind::Stepped) return t >= 1 ? 1.0f : 0.0f;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // x(s) rises monotonically: Newton steps, kept inside a shrinking bracket.
    double lo = 0, hi = 1, s = t;
    for (int i = 0; i < 32; ++i) {
        double err = bezierAt(s, cx1_, cx2_) - t;
        if (std::fabs(err) < 1e-7) break;
        if (err > 0) hi = s;
        else lo = s;
        double slope = bezierSlope(s, cx1_, cx2_);
        double next = slope > 1e-9 ? s - err / slope : -1;
        s = (next > lo && next < hi) ? next : (lo + hi) / 2;
    }
    return static_cast<float>(bezierAt(s, cy1_, cy2_));
}

} // namespace eng::skel
