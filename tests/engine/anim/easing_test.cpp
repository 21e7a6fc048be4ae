/*
 * Checks the easing curves in two ways: by name, for the end points the in and out families share,
 * and by function, for values worked out by hand from each formula.
 */
#include "engine/anim/easing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Ten families times four kinds make 40 names, such as "in" + "Sine" = "inSine".
    for (const char* fam : {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Back", "Elastic", "Bounce"})
        for (const char* kind : {"in", "out", "inOut", "outIn"}) {
            std::string name = std::string(kind) + fam;
            easing::Fn f = easing::byName(name);
            ASSERT_NE(f, nullptr) << name;
            EXPECT_NEAR(f(0), 0, 1e-9) << name;
            EXPECT_NEAR(f(1), 1, 1e-9) << name;
            // These kinds join two half-size curves, which meet at (0.5, 0.5).
            if (std::string(kind) == "inOut" || std::string(kind) == "outIn") {
                EXPECT_NEAR(f(0.5), 0.5, 1e-9) << name;
            }
        }
    EXPECT_EQ(easing::byName("noSuchCurve"), nullptr);
}

TEST(Easing, SampledValuesOfEachFamily) {
    struct Case {
        easing::Fn f;
        double p, want;
    };
    // The wanted values follow from the formulas: inCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and
    // outInQuad at 0.25 is half of outQuad at 0.5, 0.375. continuousLoop returns to 0 at p = 1, so
    // it cannot take part in the end-point test above.
    const Case cases[] = {
        {easing::linear, 0.3, 0.3},
        {easing::inSine, 0.5, 1 - std::cos(M_PI / 4)},
        {easing::outSine, 0.5, std::sin(M_PI / 4)},
        {easing::inQuad, 0.5, 0.25},
        {easing::outQuad, 0.5, 0.75},
        {easing::inOutQuad, 0.25, 0.125},
        {easing::inCubic, 0.5, 0.125},
        {easing::outCubic, 0.5, 0.875},
        {easing::inQuart, 0.5, 0.0625},
        {easing::outQuart, 0.5, 0.9375},
        {easing::inQuint, 0.5, 0.03125},
        {easing::outQuint, 0.5, 0.96875},
        {easing::inExpo, 0.5, std::pow(2, -5)},
        {easing::outExpo, 0.5, 1 - std::pow(2, -5)},
        {easing::inCirc, 0.6, 0.2},
        {easing::outCirc, 0.4, 0.8},
        {easing::inBack, 0.5, 0.125 * (2.70158 - 2 * 1.70158)},  // dips below 0
        {easing::outBack, 0.5, 1 - 0.125 * (2.70158 - 2 * 1.70158)},
        {easing::outBounce, 0.5, 0.765625},
        {easing::inBounce, 0.5, 0.234375},
        {easing::outInQuad, 0.25, 0.375},
        {easing::continuousLoop, 0.25, 0.5},
        {easing::continuousLoop, 0.5, 1},
        {easing::continuousLoop, 0.75, 0.5},
        {easing::continuousLoop, 1, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.f(c.p), c.want, 1e-9) << "p=" << c.p;
    // The exact value here is 0.09 * (2.70158 * 0.3 - 1.70158), about -0.08; outBack mirrors it at
    // 0.7 with about 1.08.
    EXPECT_LT(easing::inBack(0.3), 0);
    EXPECT_GT(easing::outBack(0.7), 1);
    EXPECT_GT(easing::outElastic(0.2), 1);  // overshoots on the way in
}
