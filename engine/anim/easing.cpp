/*
 * Computes eased progress with pure functions, so calls share no state and need no order. One base
 * curve per family is mirrored and halved by the templates, and a macro stamps out the four public
 * functions from it. byName searches a constant table for the matching function pointer. A new
 * family needs a base curve, a macro line here and in the header, and a table entry.
 */
#include "engine/anim/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::easing {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

// Each family is defined by its "in" curve; the others follow.
double sineIn(double p) { return 1 - std::cos(p * kPi / 2); }
double quadIn(double p) { return p * p; }
double cubicIn(double p) { return p * p * p; }
double quartIn(double p) { return p * p * p * p; }
double quintIn(double p) { return p * p * p * p * p; }
// Without the guard the curve would start at 2^-10, about 0.001, instead of 0.
double expoIn(double p) { return p <= 0 ? 0 : std::pow(2, 10 * (p - 1)); }
// The max keeps a p slightly above 1 from giving sqrt a negative number and so NaN.
double circIn(double p) { return 1 - std::sqrt(std::max(0.0, 1 - p * p)); }
// Dips below 0 first: p = 0.5 gives about -0.088.
double backIn(double p) { return p * p * ((kBackOvershoot + 1) * p - kBackOvershoot); }
double elasticIn(double p) {
    if (p <= 0 || p >= 1) return p <= 0 ? 0 : 1;
    // A quarter period of shift puts the sine at -1 when p reaches 1, so the curve meets 1.
    double s = kElasticPeriod / 4;
    double q = p - 1;
    return -std::pow(2, 10 * q) * std::sin((q - s) * 2 * kPi / kElasticPeriod);
}
// Four parabolas that meet at height 1: p = 0.5 falls in the second and gives 0.015625 + 0.75 =
// 0.765625.
double bounceOut(double p) {
    constexpr double n = 7.5625, d = 2.75;
    if (p < 1 / d) return n * p * p;
    double q;
    if (p < 2 / d) {
        q = p - 1.5 / d;
        return n * q * q + 0.75;
    }
    if (p < 2.5 / d) {
        q = p - 2.25 / d;
        return n * q * q + 0.9375;
    }
    q = p - 2.625 / d;
    return n * q * q + 0.984375;
}
double bounceIn(double p) { return 1 - bounceOut(1 - p); }

template <double (*In)(double)>
double outOf(double p) { return 1 - In(1 - p); }
// With cubicIn, p = 0.25 gives 0.0625 and p = 0.75 gives 0.9375.
template <double (*In)(double)>
double inOutOf(double p) { return p < 0.5 ? In(2 * p) / 2 : 1 - In(2 - 2 * p) / 2; }
template <double (*In)(double)>
double outInOf(double p) { return p < 0.5 ? outOf<In>(2 * p) / 2 : 0.5 + In(2 * p - 1) / 2; }

} // namespace

double linear(double p) { return p; }
double continuousLoop(double p) { return p < 0.5 ? 2 * p : 2 - 2 * p; }

#define PR_EASING_FAMILY(Name, base) \
    double in##Name(double p) { return base(p); } \
    double out##Name(double p) { return outOf<base>(p); } \
    double inOut##Name(double p) { return inOutOf<base>(p); } \
    double outIn##Name(double p) { return outInOf<base>(p); }
PR_EASING_FAMILY(Sine, sineIn)
PR_EASING_FAMILY(Quad, quadIn)
PR_EASING_FAMILY(Cubic, cubicIn)
PR_EASING_FAMILY(Quart, quartIn)
PR_EASING_FAMILY(Quint, quintIn)
PR_EASING_FAMILY(Expo, expoIn)
PR_EASING_FAMILY(Circ, circIn)
PR_EASING_FAMILY(Back, backIn)
PR_EASING_FAMILY(Elastic, elasticIn)
PR_EASING_FAMILY(Bounce, bounceIn)
#undef PR_EASING_FAMILY

Fn byName(std::string_view name) {
    struct Entry {
        std::string_view name;
        Fn fn;
    };
#define PR_E(Name) {"in" #Name, in##Name}, {"out" #Name, out##Name}, {"inOut" #Name, inOut##Name}, {"outIn" #Name, outIn##Name}
    static constexpr Entry table[] = {
        {"linear", linear}, {"continuousLoop", continuousLoop},
        PR_E(Sine), PR_E(Quad), PR_E(Cubic), PR_E(Quart), PR_E(Quint),
        PR_E(Expo), PR_E(Circ), PR_E(Back), PR_E(Elastic), PR_E(Bounce),
    };
#undef PR_E
    // Names match exactly, case included.
    for (const Entry& e : table)
        if (e.name == name) return e.fn;
    return nullptr;
}

} // namespace eng::easing
