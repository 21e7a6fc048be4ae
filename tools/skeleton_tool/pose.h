// Posing one export for the tool: a skeleton in its own space (y up, scale 1) with a skin, at
// the setup pose or at a time of an animation, and the box of what it draws.
#pragma once
#include "engine/skeleton/draw_list.h"
#include "engine/skeleton/skeleton.h"

#include <memory>
#include <string>

namespace skeleton_tool {

struct Box {
    float x = 0, y = 0, width = 0, height = 0;
    bool empty = true;
};

// Throws eng::skel::SkeletonError for an unknown skin or animation.
void pose(eng::skel::Skeleton& skeleton, const std::shared_ptr<const eng::skel::SkeletonData>& data,
          const std::string& skin, const std::string& animation, float time);

// The axis-aligned box of every vertex in the list.
Box drawnBox(const eng::skel::DrawList& list);

} // namespace skeleton_tool
