// Points along a path attachment's composite Bezier in world space: each knot is an in
// handle, the point and an out handle (an open path ignores the first in and the last out
// handle; a closed one joins the last knot to the first). Distances are measured along the
// path curve by curve: for a constant-speed path by each curve's length as the tool measures
// it (four chords) and at an even speed within the curve, else by the setup lengths the file
// lists with each curve's parameter running evenly. Past the ends of an open path the points
// go on straight along the end tangents; a closed path wraps.
#pragma once
#include <vector>

namespace eng::skel {

struct PathShape {
    std::vector<float> points;    // x,y pairs in world space, three per knot
    std::vector<float> lengths;   // the file's cumulative curve lengths
    bool closed = false, constantSpeed = true;
};

// Measures a path once, then answers points at distances. Keeps its tables between frames.
class PathSampler {
public:
    // False when the path has no curve.
    bool measure(const PathShape& path);
    float length() const { return ends_.empty() ? 0 : ends_.back(); }
    // The point at a distance from the start and the tangent's angle there, in radians.
    void at(float distance, float& x, float& y, float& angle) const;

private:
    void curvePoint(int curve, float t, float& x, float& y, float& angle) const;
    float parameterAt(int curve, float fraction) const;

    const PathShape* path_ = nullptr;
    int curves_ = 0;
    std::vector<float> ends_;       // cumulative length at each curve's end
    std::vector<float> segments_;   // constant speed: cumulative lengths within each curve
};

} // namespace eng::skel
