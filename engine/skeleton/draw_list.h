// What a posed skeleton hands to whoever draws it: one textured quad per visible region
// attachment, in draw order, with world-space corners (bottom-left, top-left, top-right,
// bottom-right of the picture), page uvs and the tint. Triangles are 0-1-2 and 2-3-0.
#pragma once
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/color.h"
#include "engine/skeleton/slot.h"

#include <array>
#include <vector>

namespace eng::skel {

// One corner of a quad.
struct DrawVertex {
    float x = 0, y = 0, u = 0, v = 0;
    Color color;
};

// One attachment to draw.
struct DrawItem {
    const AtlasPage* page = nullptr;   // page->texturePath names the picture; page->pma its alpha
    std::array<DrawVertex, 4> vertices;
    Color dark{0, 0, 0, 1};            // two-colour tint when hasDark
    bool hasDark = false;
    BlendMode blend = BlendMode::Normal;
};

// The draw list of one frame; reused so that steady frames allocate nothing.
struct DrawList {
    std::vector<DrawItem> items;
};

} // namespace eng::skel
