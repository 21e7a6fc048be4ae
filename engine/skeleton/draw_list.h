// What a posed skeleton hands to whoever draws it: for each visible region or mesh
// attachment, in draw order, its textured triangles (clipped where a clipping attachment
// says so), with world-space vertices, page uvs and the tint. A region's four vertices are
// its picture's bottom-left, top-left, top-right and bottom-right, triangles 0-1-2 and 2-3-0.
#pragma once
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/clipper.h"
#include "engine/skeleton/color.h"
#include "engine/skeleton/draw_vertex.h"
#include "engine/skeleton/slot.h"

#include <vector>

namespace eng::skel {

// One attachment to draw: a run of the list's vertices and indices.
struct DrawItem {
    const AtlasPage* page = nullptr;   // page->texturePath names the picture; page->pma its alpha
    Color dark{0, 0, 0, 1};            // two-colour tint when hasDark
    bool hasDark = false;
    BlendMode blend = BlendMode::Normal;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;   // the indices count from the item's first vertex
};

// The draw list of one frame; reused so that steady frames allocate nothing.
struct DrawList {
    std::vector<DrawItem> items;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;

    const DrawVertex& vertex(const DrawItem& item, int i) const {
        return vertices[static_cast<std::size_t>(item.firstVertex + i)];
    }
    int index(const DrawItem& item, int i) const { return indices[static_cast<std::size_t>(item.firstIndex + i)]; }
    void clear() {
        items.clear();
        vertices.clear();
        indices.clear();
    }

    // Whether attachments with no alpha are listed too (for bounds, as the tool measures them).
    bool keepInvisible = false;

    // Working space of the skeleton that fills the list.
    std::vector<float> world;
    std::vector<DrawVertex> unclipped;
    Clipper clipper;
};

} // namespace eng::skel
