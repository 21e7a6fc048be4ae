/*
 * Works out a mesh's box and hit test from the current vertices on each call, so rewriting them
 * leaves no cached result to refresh.
 */
#include "engine/display/mesh.h"

namespace eng {

Bounds Mesh::localBounds() const {
    Bounds b;
    for (const MeshVertex& v : vertices) b.add(Point{v.x, v.y});
    return b;
}

static double cross(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool Mesh::hitsLocal(Point p) const {
    auto at = [&](std::size_t i) -> Point {
        int k = indices[i];
        if (k < 0 || static_cast<std::size_t>(k) >= vertices.size()) return {};
        return {vertices[static_cast<std::size_t>(k)].x, vertices[static_cast<std::size_t>(k)].y};
    };
    // One or two indices left over at the end form no triangle and are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Point a = at(i), b = at(i + 1), c = at(i + 2);
        if (cross(a, b, c) == 0) continue;  // a degenerate triangle covers nothing
        double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        // Mixed signs mean outside; either winding works and an edge (zero) counts as a hit. For
        // (0,0), (4,0), (0,4) the point (1,1) gives 4, 8, 4: inside.
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

} // namespace eng
