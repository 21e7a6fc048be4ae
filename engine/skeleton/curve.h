// Easing between two keyframes: linear, stepped, or a cubic Bezier through (0,0), (cx1,cy1),
// (cx2,cy2), (1,1), solved exactly for the time (no lookup table), so keys land where drawn.
#pragma once

namespace eng::skel {

// The shape of the change from one keyframe to the next.
class Curve {
public:
    enum class Kind { Linear, Stepped, Bezier };

    static Curve linear() { return Curve(Kind::Linear, 0, 0, 1, 1); }
    static Curve stepped() { return Curve(Kind::Stepped, 0, 0, 1, 1); }
    // Control x values are kept within 0 to 1 so that time runs one way.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    // Fraction of the value change at fraction t (0 to 1) of the time between the keys.
    float apply(float t) const;
    Kind kind() const { return kind_; }

private:
    Curve(Kind kind, float cx1, float cy1, float cx2, float cy2)
        : kind_(kind), cx1_(cx1), cy1_(cy1), cx2_(cx2), cy2_(cy2) {}

    Kind kind_;
    float cx1_, cy1_, cx2_, cy2_;
};

} // namespace eng::skel
