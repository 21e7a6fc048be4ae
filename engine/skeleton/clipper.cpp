/*
 * Clips triangles to a polygon in two stages. begin copies the polygon, makes it
 * counter-clockwise, cuts it into triangles and joins these into convex pieces, stored flat as
 * points plus start offsets. clip then runs each incoming triangle against those pieces and
 * appends what remains. The sign tests throughout rely on the counter-clockwise order, so begin
 * must fix the winding before it triangulates. The pieces stay in place until the next begin, and
 * end only lowers the active flag.
 */
#include "engine/skeleton/clipper.h"

#include <algorithm>

namespace eng::skel {
namespace {

// Twice the signed area of the triangle a, b, c: positive when c lies left of the line from a to
// b, 0 when the three are in line.
float cross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Position, texture coordinates and colour are all mixed by the same t, so a cut edge keeps its
// texture and shading in place.
DrawVertex between(const DrawVertex& a, const DrawVertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mixd = [t](double x, double y) { return x + (y - x) * static_cast<double>(t); };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.u, b.u), mix(a.v, b.v),
            Color{mixd(a.color.r, b.color.r), mixd(a.color.g, b.color.g), mixd(a.color.b, b.color.b),
                  mixd(a.color.a, b.color.a)}};
}

} // namespace

void Clipper::begin(const float* polygon, int floats) {
    active_ = true;
    // An odd float at the end has no partner and is dropped.
    points_.assign(polygon, polygon + (floats / 2) * 2);
    int n = static_cast<int>(points_.size() / 2);
    // Sums to twice the signed area, which is positive for counter-clockwise points.
    double area = 0;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        auto fi = static_cast<std::size_t>(i) * 2, fj = static_cast<std::size_t>(j) * 2;
        area += static_cast<double>(points_[fi]) * points_[fj + 1] - static_cast<double>(points_[fj]) * points_[fi + 1];
    }
    if (area < 0)  // clockwise (or mirrored by a flipped skeleton): turn it round
        for (int i = 0, k = n - 1; i < k; ++i, --k) {
            std::swap(points_[static_cast<std::size_t>(i) * 2], points_[static_cast<std::size_t>(k) * 2]);
            std::swap(points_[static_cast<std::size_t>(i) * 2 + 1], points_[static_cast<std::size_t>(k) * 2 + 1]);
        }
    triangulate();
    mergeConvex();
}

// Repeatedly cuts off an ear, a convex corner whose triangle holds no other ring point, until
// three points are left. A polygon of n points gives n - 2 triangles, so five points give three.
// With fewer than three points there are no triangles, hence no pieces, and clip appends nothing.
void Clipper::triangulate() {
    triangles_.clear();
    int n = static_cast<int>(points_.size() / 2);
    if (n < 3) return;
    ring_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ring_[static_cast<std::size_t>(i)] = i;
    auto x = [&](int p) { return points_[static_cast<std::size_t>(p) * 2]; };
    auto y = [&](int p) { return points_[static_cast<std::size_t>(p) * 2 + 1]; };
    while (ring_.size() > 3) {
        const std::size_t m = ring_.size();
        std::size_t ear = m;
        for (std::size_t k = 0; k < m && ear == m; ++k) {
            int a = ring_[(k + m - 1) % m], b = ring_[k], c = ring_[(k + 1) % m];
            // Corners in a straight line give 0 and are passed over as well.
            if (cross(x(a), y(a), x(b), y(b), x(c), y(c)) <= 0) continue;  // a reflex corner
            bool empty = true;
            for (std::size_t o = 0; o < m && empty; ++o) {
                int p = ring_[o];
                if (p == a || p == b || p == c) continue;
                // A point at the same place as a or c would count as on the border and block the
                // ear, though it covers nothing.
                if (x(p) == x(a) && y(p) == y(a)) continue;
                if (x(p) == x(c) && y(p) == y(c)) continue;
                empty = !(cross(x(a), y(a), x(b), y(b), x(p), y(p)) >= 0 &&
                          cross(x(b), y(b), x(c), y(c), x(p), y(p)) >= 0 &&
                          cross(x(c), y(c), x(a), y(a), x(p), y(p)) >= 0);
            }
            if (empty) ear = k;
        }
        // A polygon that crosses itself may have no ear: cut one off anyway.
        if (ear == m) ear = 0;
        triangles_.insert(triangles_.end(),
                          {ring_[(ear + m - 1) % m], ring_[ear], ring_[(ear + 1) % m]});
        // The ring loses one point each round, whether or not a true ear was found, so the loop
        // must end.
        ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    triangles_.insert(triangles_.end(), {ring_[0], ring_[1], ring_[2]});
}

// Puts the triangle's third point into the piece where they share an edge, if the piece stays
// convex.
bool Clipper::mergeInto(std::vector<int>& piece, const int* t) {
    auto x = [&](int p) { return points_[static_cast<std::size_t>(p) * 2]; };
    auto y = [&](int p) { return points_[static_cast<std::size_t>(p) * 2 + 1]; };
    const std::size_t m = piece.size();
    for (int e = 0; e < 3; ++e) {
        int from = t[e], to = t[(e + 1) % 3], third = t[(e + 2) % 3];
        for (std::size_t i = 0; i < m; ++i) {
            // The piece runs to -> from where the triangle runs from -> to.
            if (piece[i] != to || piece[(i + 1) % m] != from) continue;
            // The neighbours of the shared edge are read before the insert, which shifts the
            // positions after i.
            int before = piece[(i + m - 1) % m], after = piece[(i + 2) % m];
            // Only the corners at to and from change, so testing these two is enough; a corner
            // that becomes straight is accepted.
            if (cross(x(before), y(before), x(to), y(to), x(third), y(third)) < 0) return false;
            if (cross(x(third), y(third), x(from), y(from), x(after), y(after)) < 0) return false;
            // The new point goes between the ends of the shared edge, which keeps the order: piece
            // 0,1,2 with triangle 0,2,3 becomes 0,1,2,3.
            piece.insert(piece.begin() + static_cast<std::ptrdiff_t>(i) + 1, third);
            return true;
        }
    }
    return false;
}

// Greedy: each triangle joins the first piece that can take it, or else starts a new one. Finished
// pieces are not joined with each other.
void Clipper::mergeConvex() {
    used_ = 0;
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const int* tri = &triangles_[t];
        if (cross(points_[static_cast<std::size_t>(tri[0]) * 2], points_[static_cast<std::size_t>(tri[0]) * 2 + 1],
                  points_[static_cast<std::size_t>(tri[1]) * 2], points_[static_cast<std::size_t>(tri[1]) * 2 + 1],
                  points_[static_cast<std::size_t>(tri[2]) * 2], points_[static_cast<std::size_t>(tri[2]) * 2 + 1]) <= 0)
            continue;  // covers nothing
        bool merged = false;
        for (int p = 0; p < used_ && !merged; ++p) merged = mergeInto(pieces_[static_cast<std::size_t>(p)], tri);
        if (merged) continue;
        // Rings from earlier polygons are reused before a new one is added, which keeps their
        // memory. The reference is taken only after the growth, since that may move the rings.
        if (used_ == static_cast<int>(pieces_.size())) pieces_.emplace_back();
        std::vector<int>& piece = pieces_[static_cast<std::size_t>(used_++)];
        piece.assign(tri, tri + 3);
    }
    pieceStarts_.clear();
    pieceFloats_.clear();
    for (int p = 0; p < used_; ++p) {
        pieceStarts_.push_back(static_cast<int>(pieceFloats_.size() / 2));
        for (int i : pieces_[static_cast<std::size_t>(p)])
            pieceFloats_.insert(pieceFloats_.end(),
                                {points_[static_cast<std::size_t>(i) * 2], points_[static_cast<std::size_t>(i) * 2 + 1]});
    }
    // The closing entry lets piece find the end of the last piece: pieces of 4 and 3 points give
    // starts 0, 4, 7.
    pieceStarts_.push_back(static_cast<int>(pieceFloats_.size() / 2));
}

const float* Clipper::piece(int i, int& floats) const {
    auto k = static_cast<std::size_t>(i);
    floats = (pieceStarts_[k + 1] - pieceStarts_[k]) * 2;
    return pieceFloats_.data() + static_cast<std::size_t>(pieceStarts_[k]) * 2;
}

namespace {

// Whether v is inside (or on) the convex, counter-clockwise polygon of floats / 2 points.
bool insideConvex(const float* pts, int floats, const DrawVertex& v) {
    const int n = floats / 2;
    for (int e = 0; e < n; ++e) {
        const float* a = pts + e * 2;
        const float* b = pts + ((e + 1) % n) * 2;
        if (cross(a[0], a[1], b[0], b[1], v.x, v.y) < 0) return false;
    }
    return true;
}

} // namespace

// Cuts work_ by one edge of the piece at a time, each cut working on the result of the one before.
// This needs a convex piece, because everything right of any edge is thrown away.
bool Clipper::clipToPiece(int p) {
    int floats = 0;
    const float* pts = piece(p, floats);
    const int n = floats / 2;
    for (int e = 0; e < n && work_.size() >= 3; ++e) {
        float ax = pts[e * 2], ay = pts[e * 2 + 1];
        float bx = pts[((e + 1) % n) * 2], by = pts[((e + 1) % n) * 2 + 1];
        next_.clear();
        const std::size_t m = work_.size();
        for (std::size_t i = 0; i < m; ++i) {
            const DrawVertex& v = work_[i];
            const DrawVertex& w = work_[(i + 1) % m];
            float sv = cross(ax, ay, bx, by, v.x, v.y), sw = cross(ax, ay, bx, by, w.x, w.y);
            // A corner on the edge itself counts as inside and is kept.
            if (sv >= 0) next_.push_back(v);
            // Added only where the side changes, so sv - sw can't be 0. For sv = 3 and sw = -1, t
            // is 0.75, three quarters of the way from v to w.
            if ((sv >= 0) != (sw >= 0)) next_.push_back(between(v, w, sv / (sv - sw)));
        }
        work_.swap(next_);
    }
    return work_.size() >= 3;
}

// A triangle lying across several pieces adds separate vertices for each of them; nothing is
// shared between the results. vertices must not point into outVertices, because its inserts may
// move the storage while tri is still in use.
void Clipper::clip(const DrawVertex* vertices, const int* indices, int indexCount, std::vector<DrawVertex>& outVertices,
                   std::vector<int>& outIndices, int firstVertex) {
    const int pieces = pieceCount();
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const DrawVertex* tri[3] = {&vertices[indices[t]], &vertices[indices[t + 1]], &vertices[indices[t + 2]]};
        for (int p = 0; p < pieces; ++p) {
            work_.assign({*tri[0], *tri[1], *tri[2]});
            // Wholly inside one piece: outside all the others, which do not overlap it.
            int floats = 0;
            const float* pts = piece(p, floats);
            const bool inside = insideConvex(pts, floats, *tri[0]) && insideConvex(pts, floats, *tri[1]) &&
                                insideConvex(pts, floats, *tri[2]);
            if (!inside && !clipToPiece(p)) continue;
            // With 10 vertices already there and firstVertex 6, the new ones are numbered from 4.
            int base = static_cast<int>(outVertices.size()) - firstVertex;
            outVertices.insert(outVertices.end(), work_.begin(), work_.end());
            // What remains is convex, so a fan from its first corner covers it: five corners give
            // three triangles.
            for (int i = 1; i + 1 < static_cast<int>(work_.size()); ++i)
                outIndices.insert(outIndices.end(), {base, base + i, base + i + 1});
            if (inside) break;
        }
    }
}

} // namespace eng::skel
