/*
 * Plays each animation under each skin in fixed steps and stops at the first pose with a value
 * that is not finite. For each pair, checkAnimations builds a skeleton and an animation state,
 * advances and applies them, and passes the result to fault, which looks at the bones first and
 * then at the drawn vertices.
 */
#include "tools/skeleton_tool/check.h"

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/draw_list.h"
#include "engine/skeleton/skeleton.h"

#include <cmath>
#include <string>
#include <vector>

namespace skeleton_tool {
namespace {

constexpr float kStep = 1.0f / 60;

bool finite(float v) { return std::isfinite(v); }

// What is not finite in the posed skeleton, or nothing.
std::string fault(const eng::skel::Skeleton& skeleton, eng::skel::DrawList& list) {
    // Bones come first, so a bad transform is reported by its bone's name and not by the vertices
    // it would spoil.
    for (const auto& b : skeleton.bones())
        if (!finite(b.a) || !finite(b.b) || !finite(b.c) || !finite(b.d) || !finite(b.worldX) || !finite(b.worldY))
            return "bone '" + b.data().name + "'";
    skeleton.buildDrawList(list);
    for (const auto& item : list.items)
        for (int i = 0; i < item.vertexCount; ++i) {
            const auto& v = list.vertex(item, i);
            if (!finite(v.x) || !finite(v.y) || !finite(v.u) || !finite(v.v))
                return "vertex " + std::to_string(i) + " of a slot's drawing on page '" + item.page->name + "'";
        }
    return {};
}

} // namespace

int checkAnimations(const std::shared_ptr<const eng::skel::SkeletonData>& data, std::ostream& out) {
    std::vector<std::shared_ptr<const eng::skel::Skin>> skins(data->skins.begin(), data->skins.end());
    // A null entry lets the loop below run once for data without skins.
    if (skins.empty()) skins.push_back(nullptr);
    eng::skel::DrawList list;
    for (const auto& skin : skins) {
        const std::string skinName = skin ? skin->name() : "(none)";
        for (const auto& animation : data->animations) {
            // A new skeleton and state for each pair keep one animation's pose from leaking into
            // the next.
            eng::skel::Skeleton skeleton(data);
            if (skin) skeleton.setSkin(skin);
            skeleton.setToSetupPose();
            eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(data));
            state.setAnimation(0, animation->name, false);
            // The small allowance stops rounding from adding a step: a ratio of 60.0005 gives 60,
            // not 61. A ratio of 59.4 gives 60, so the last step reaches the end, and a duration
            // of 0 still checks the pose at time 0.
            const int steps = static_cast<int>(std::ceil(animation->duration / kStep - 1e-3f));
            for (int k = 0; k <= steps; ++k) {
                if (k > 0) state.update(kStep);
                state.apply(skeleton);
                // Must follow apply and precede fault, which reads the world values.
                skeleton.updateWorldTransform();
                std::string what = fault(skeleton, list);
                if (what.empty()) continue;
                out << "not finite: animation '" << animation->name << "', skin '" << skinName << "', time "
                    << static_cast<float>(k) * kStep << ": " << what << "\n";
                return 1;
            }
        }
    }
    out << "check ok: " << data->animations.size() << " animations with " << (skins.front() ? skins.size() : 0) << " skins\n";
    return 0;
}

} // namespace skeleton_tool
