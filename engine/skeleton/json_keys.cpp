/*
 * Turns the curve field of a timeline key into a Curve, from a name, a list of four numbers or a
 * single number; a missing or null field means linear, and anything else throws.
 */
#include "engine/skeleton/json_keys.h"

#include <algorithm>

namespace eng::skel::json {

Curve curve(const Json& key, const std::string& where) {
    const Json& c = member(key, "curve");
    if (c.is_null()) return Curve::linear();
    if (c.is_string()) {
        if (c == "stepped") return Curve::stepped();
        if (c == "linear") return Curve::linear();
        fail(where + ": unknown curve " + quote(c.get<std::string>()));
    }
    if (c.is_array()) {
        if (c.size() != 4 || !std::all_of(c.begin(), c.end(), [](const Json& v) { return v.is_number(); }))
            fail(where + ": a curve list needs four numbers");
        return Curve::bezier(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>());
    }
    // Here the other three values sit beside curve in the key itself: 0.25 alone gives
    // bezier(0.25, 0, 1, 1).
    if (c.is_number())
        return Curve::bezier(c.get<float>(), number(key, "c2", 0, where), number(key, "c3", 1, where),
                             number(key, "c4", 1, where));
    fail(where + ": a curve is a name, a list or a number");
}

} // namespace eng::skel::json
