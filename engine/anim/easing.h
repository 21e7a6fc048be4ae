// Easing curves: map a trip's progress p (0..1) to how far along the value is (0 at the start,
// 1 at the target; back and elastic overshoot). The usual families in, out, inOut and outIn,
// plus continuousLoop, which reaches the target at half time and is back at the start at the
// end. A tween takes any function of this shape.
#pragma once
#include <functional>
#include <string_view>

namespace eng {

using Easing = std::function<double(double)>;

namespace easing {

double linear(double p);
double continuousLoop(double p);

#define PR_EASING_FAMILY(Name) \
    double in##Name(double p); \
    double out##Name(double p); \
    double inOut##Name(double p); \
    double outIn##Name(double p);
PR_EASING_FAMILY(Sine)
PR_EASING_FAMILY(Quad)
PR_EASING_FAMILY(Cubic)
PR_EASING_FAMILY(Quart)
PR_EASING_FAMILY(Quint)
PR_EASING_FAMILY(Expo)
PR_EASING_FAMILY(Circ)
PR_EASING_FAMILY(Back)
PR_EASING_FAMILY(Elastic)
PR_EASING_FAMILY(Bounce)
#undef PR_EASING_FAMILY

using Fn = double (*)(double);
// "linear", "outBack", "continuousLoop", ...; null for an unknown name.
Fn byName(std::string_view name);

} // namespace easing
} // namespace eng
