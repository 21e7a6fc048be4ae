// The second parts of endings 1 and 6, each a skeleton of its own on a layer hidden until then:
// the dog's ride (`buruzou`) and the bicycle's run down the slope (`kanojo`). Each part hides
// the other's skeleton, shows the layer and plays; its end finishes the ending.
#pragma once
#include "engine/display/group.h"
#include "game/scenes/stage_visit.h"
#include "game/stages/kit/motions.h"

namespace game::mario {

class MarioScene;

class AnimLayer {
public:
    AnimLayer(MarioScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);

    void showSakaBuruzou(bool showAnimOnly);
    void showSakaBike(bool showAnimOnly);

    eng::Ref<eng::Group> layer() const { return layer_; }

private:
    MarioScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    int pekopeko_ = 0;  // the channel of the last "sound_pekopeko"
};

} // namespace game::mario
