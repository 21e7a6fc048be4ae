// The sky of the garden, the bottom layer of the bee stage: the sky and a cloud that drifts to
// the right and back, 50 s a round, for as long as the scene is shown.
// Not here: the garden itself (stage_layer).
#pragma once
#include "engine/anim/tweens.h"
#include "engine/display/group.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

namespace game {
class StageFrame;
}

namespace game::bee {

class SkyLayer {
public:
    static constexpr double kCloudFrom = -100, kCloudTo = 100, kCloudRound = 50000;

    SkyLayer(StageFrame& scene, StageVisit& visit);

    // The cloud drifts, without end.
    void show();
    void stop();

    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::DisplayObject> cloud() const;

private:
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    eng::TweenHandle drift_;
};

} // namespace game::bee
