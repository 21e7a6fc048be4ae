// The clear animation layer: the skeleton of the happy end over everything but the kit. Its
// show covers the cliff and plays it; its "finished" is ending 1's natural end.
#pragma once
#include "engine/display/group.h"
#include "game/stages/kit/motions.h"

namespace game::rock_climbing {

class RockClimbingScene;

class ClearLayer {
public:
    ClearLayer(RockClimbingScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);

    void show();

private:
    RockClimbingScene& scene_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
};

} // namespace game::rock_climbing
