// The whirlpool layer of ending 5: a hidden layer above the stage layer, outside the scroll
// view, holding the whirlpool skeleton at the screen centre. Its show is the ending's second
// half, whose end leaves by the exit.
#pragma once
#include "engine/display/group.h"
#include "game/scenes/stage_visit.h"
#include "game/stages/kit/motions.h"

namespace game::suizokukan {

class SuizokukanScene;

class WhirlpoolLayer {
public:
    WhirlpoolLayer(SuizokukanScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);

    void show();
    eng::Ref<eng::Group> layer() const { return layer_; }

private:
    SuizokukanScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
};

} // namespace game::suizokukan
