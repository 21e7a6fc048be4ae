/*
 * Puts a skeleton into the pose of a single moment and measures the vertices drawn from it. The
 * animation is applied over the setup pose, and world transforms are updated last so that they
 * include it.
 */
#include "tools/skeleton_tool/pose.h"

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_error.h"

#include <algorithm>

namespace skeleton_tool {

void pose(eng::skel::Skeleton& skeleton, const std::shared_ptr<const eng::skel::SkeletonData>& data,
          const std::string& skin, const std::string& animation, float time) {
    if (!skin.empty()) skeleton.setSkin(skin);
    skeleton.setToSetupPose();
    if (!animation.empty()) {
        // By this point the skin and setup pose are already changed, and they stay so after the
        // throw.
        if (!data->findAnimation(animation))
            throw eng::skel::SkeletonError("skeleton: no animation named '" + animation + "'");
        eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(data));
        state.setAnimation(0, animation, false);
        state.update(time);
        state.apply(skeleton);
    }
    skeleton.updateWorldTransform();
}

Box drawnBox(const eng::skel::DrawList& list) {
    Box box;
    if (list.vertices.empty()) return box;
    // Starting from the first vertex, not zero, keeps the origin out of the box: x from 10 to 30
    // gives x 10, width 20.
    float x0 = list.vertices[0].x, x1 = x0, y0 = list.vertices[0].y, y1 = y0;
    for (const auto& v : list.vertices) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0, false};
}

} // namespace skeleton_tool
