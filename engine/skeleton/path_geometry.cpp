/*
 * Finds the position and direction at a distance along a chain of cubic Bezier curves. measure has
 * to succeed before at is called, and the shape has to stay alive and unchanged in between, since
 * only a pointer to it is kept. ends_ holds the running length at the end of each curve and
 * segments_ the finer lengths within each. at picks a curve by the first, parameterAt uses the
 * second to even out the speed, and curvePoint evaluates the result.
 */
#include "engine/skeleton/path_geometry.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {
namespace {

constexpr int kSegments = 32;   // per curve, for moving along it at an even speed
// The tool measures each curve by this many straight pieces (its exported lengths are these
// sums), and places distances along the path by those measures.
constexpr int kMeasureSegments = 4;

struct Point {
    float x, y;
};

Point pointAt(const PathShape& path, int index) {
    int count = static_cast<int>(path.points.size() / 2);
    // Wrapping lets the last curve of a closed path end on the first knot: with 6 points, curve 1
    // uses points 4, 5, 0 and 1.
    index %= count;
    return {path.points[static_cast<std::size_t>(2 * index)], path.points[static_cast<std::size_t>(2 * index + 1)]};
}

} // namespace

bool PathSampler::measure(const PathShape& path) {
    path_ = &path;
    // A knot is three points, so six floats. 24 floats make 4 knots: 4 curves when closed, 3 when
    // open.
    int knots = static_cast<int>(path.points.size() / 6);
    curves_ = path.closed ? knots : knots - 1;
    ends_.clear();
    segments_.clear();
    if (curves_ < 1) return false;
    if (!path.constantSpeed) {
        for (int i = 0; i < curves_; ++i) {
            float listed = i < static_cast<int>(path.lengths.size()) ? path.lengths[static_cast<std::size_t>(i)] : 0;
            // Listed lengths are running totals. A missing or smaller one is raised to the
            // previous end, so 100, 90 becomes 100, 100; the binary search in at needs ends_ to be
            // in order.
            ends_.push_back(std::max(listed, ends_.empty() ? 0.0f : ends_.back()));
        }
        return true;
    }
    float total = 0;
    for (int i = 0; i < curves_; ++i) {
        float px = 0, py = 0, angle = 0, along = 0, measured = 0;
        curvePoint(i, 0, px, py, angle);
        float mx = px, my = py;
        for (int s = 1; s <= kSegments; ++s) {
            float x = 0, y = 0;
            curvePoint(i, static_cast<float>(s) / kSegments, x, y, angle);
            along += std::hypot(x - px, y - py);
            // Starts again from zero for each curve and adds exactly kSegments entries, which is
            // how parameterAt finds a curve's block.
            segments_.push_back(along);
            px = x, py = y;
            // Every eighth step closes one coarse piece. The coarse sum goes to ends_ and the fine
            // one to segments_; they may differ, because only a fraction passes between them.
            if (s % (kSegments / kMeasureSegments) == 0) {
                measured += std::hypot(x - mx, y - my);
                mx = x, my = y;
            }
        }
        total += measured;
        ends_.push_back(total);
    }
    return true;
}

void PathSampler::curvePoint(int curve, float t, float& x, float& y, float& angle) const {
    // Each knot is stored as handle, point, handle, so the first curve runs from point 1 to point
    // 4, with 2 and 3 as its handles.
    Point p0 = pointAt(*path_, 3 * curve + 1), p1 = pointAt(*path_, 3 * curve + 2);
    Point p2 = pointAt(*path_, 3 * curve + 3), p3 = pointAt(*path_, 3 * curve + 4);
    float u = 1 - t;
    float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    x = w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x;
    y = w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y;
    // The derivative; where a handle sits on its point it vanishes, so look a step further.
    float dx = 3 * (u * u * (p1.x - p0.x) + 2 * u * t * (p2.x - p1.x) + t * t * (p3.x - p2.x));
    float dy = 3 * (u * u * (p1.y - p0.y) + 2 * u * t * (p2.y - p1.y) + t * t * (p3.y - p2.y));
    if (std::fabs(dx) + std::fabs(dy) < 1e-6f) {
        dx = t < 0.5f ? p2.x - p0.x : p3.x - p1.x;
        dy = t < 0.5f ? p2.y - p0.y : p3.y - p1.y;
        // Both handles can coincide with their points; then the direction is the straight line
        // between the ends.
        if (std::fabs(dx) + std::fabs(dy) < 1e-6f) dx = p3.x - p0.x, dy = p3.y - p0.y;
    }
    angle = std::atan2(dy, dx);
}

// Within one curve: the parameter at a fraction of its measured length, at an even speed.
float PathSampler::parameterAt(int curve, float fraction) const {
    auto first = segments_.begin() + curve * kSegments, last = first + kSegments;
    float along = fraction * *(last - 1);
    auto it = std::lower_bound(first, last, along);
    // Rounding can push along just past the last entry; that is the curve's end.
    if (it == last) return 1;
    int s = static_cast<int>(it - first);
    float before = s == 0 ? 0 : *(it - 1), span = *it - before;
    float f = span > 0 ? (along - before) / span : 0;
    // If along lies halfway between the third and fourth entries, s is 3 and f is 0.5, giving 3.5
    // / 32.
    return (static_cast<float>(s) + f) / kSegments;
}

void PathSampler::at(float distance, float& x, float& y, float& angle) const {
    float total = length();
    if (path_->closed && total > 0) {
        distance = std::fmod(distance, total);
        // fmod keeps the sign: -30 on a closed path of 100 stays -30 and becomes 70 here.
        if (distance < 0) distance += total;
    } else if (distance < 0 || distance > total) {
        // Straight on from the nearer end.
        bool start = distance < 0;
        curvePoint(start ? 0 : curves_ - 1, start ? 0.0f : 1.0f, x, y, angle);
        // Negative before the start, so the same two lines below step backwards there and forwards
        // past the end.
        float past = start ? distance : distance - total;
        x += std::cos(angle) * past;
        y += std::sin(angle) * past;
        return;
    }
    // Finds the first curve ending at or after the distance. With ends 100 and 250, a distance of
    // 180 falls in curve 1, 80 / 150 of the way along; exactly 100 still belongs to curve 0.
    int curve = static_cast<int>(std::lower_bound(ends_.begin(), ends_.end(), distance) - ends_.begin());
    curve = std::min(curve, curves_ - 1);
    float begin = curve == 0 ? 0 : ends_[static_cast<std::size_t>(curve - 1)];
    float span = ends_[static_cast<std::size_t>(curve)] - begin;
    float along = distance - begin;
    float fraction = span > 0 ? along / span : 0;
    float t = path_->constantSpeed ? parameterAt(curve, fraction) : fraction;
    curvePoint(curve, t, x, y, angle);
}

} // namespace eng::skel
