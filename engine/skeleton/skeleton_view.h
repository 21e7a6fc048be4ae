// Draws a posed skeleton's draw list into a display group: one Mesh for each run of items
// that share a page picture and a blend mode, in draw order. The meshes are kept from frame
// to frame, so a steady skeleton allocates nothing. Pages are read by the path the atlas page
// loader put in texturePath, from one base directory. Two-colour tints are not drawn.
//
// One frame of a skeleton, start to end:
//   atlas = Atlas::parse(text, [&](AtlasPage& p) { p.texturePath = dataDir + p.name; });
//   data = readSkeletonJson(json, atlas, scale);  Skeleton sk(data);  sk.scaleY = -1;
//   AnimationState state(std::make_shared<AnimationStateData>(data));  (0.2 s default mix)
//   per frame: state.update(dt); state.apply(sk);  (callbacks run here; check lifeline())
//              sk.updateWorldTransform(); sk.buildDrawList(list); view.show(list);
#pragma once
#include "engine/core/base_dir.h"
#include "engine/display/display.h"
#include "engine/skeleton/draw_list.h"

#include <vector>

namespace eng::skel {

// A skeleton's display group and the meshes in it.
class SkeletonView {
public:
    // Makes the group in parent (the root when empty).
    SkeletonView(Display& display, Ref<Group> parent, BaseDir base);

    Ref<Group> group() const { return group_; }
    // Rewrites the meshes from this frame's triangles; nothing once the group is removed. Throws
    // SkeletonError when a page picture cannot be read.
    void show(const DrawList& list);

private:
    Mesh* meshAt(std::size_t index, const DrawItem& item);

    Display& display_;
    BaseDir base_;
    Ref<Group> group_;
    std::vector<Ref<Mesh>> meshes_;
};

} // namespace eng::skel
