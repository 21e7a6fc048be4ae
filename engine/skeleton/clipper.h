// Cuts triangles to a clipping polygon, concave ones included: the polygon is split into
// triangles (ear clipping), neighbours merged while they stay convex, and each triangle is
// clipped against each convex piece. Buffers are kept between frames, so a steady frame
// allocates nothing.
#pragma once
#include "engine/skeleton/draw_vertex.h"

#include <vector>

namespace eng::skel {

// The clipping of one run of slots.
class Clipper {
public:
    // Starts clipping to the polygon (x,y pairs in world space); fewer than 3 points clip
    // everything away.
    void begin(const float* polygon, int floats);
    void end() { active_ = false; }
    bool active() const { return active_; }

    // Appends the parts of the triangles inside the polygon: vertices to outVertices, and three
    // indices per triangle to outIndices, counted from outVertices[firstVertex].
    void clip(const DrawVertex* vertices, const int* indices, int indexCount, std::vector<DrawVertex>& outVertices,
              std::vector<int>& outIndices, int firstVertex);

    // The convex pieces, for tests: each a run of x,y pairs, counter-clockwise.
    int pieceCount() const { return static_cast<int>(pieceStarts_.size()) - 1; }
    const float* piece(int i, int& floats) const;

private:
    void triangulate();
    void mergeConvex();
    bool mergeInto(std::vector<int>& piece, const int* triangle);
    // Clips the triangle in work_ to one piece; false when nothing is left.
    bool clipToPiece(int piece);

    bool active_ = false;
    std::vector<float> points_;      // the polygon, counter-clockwise
    std::vector<int> ring_;          // vertices left while ear clipping
    std::vector<int> triangles_;     // the polygon's triangles, by point index
    std::vector<std::vector<int>> pieces_;   // rings of point indices; only the first used_ count
    int used_ = 0;
    std::vector<int> pieceStarts_;   // where each piece starts in pieceFloats_ (in points), plus the end
    std::vector<float> pieceFloats_; // the pieces' points as x,y
    std::vector<DrawVertex> work_, next_;
};

} // namespace eng::skel
