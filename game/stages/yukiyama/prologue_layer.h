// The snow mountain's prologue: one skeleton over the whole screen with its own snowfall, under
// the stage music, skippable from its first frame. Its end and its skip hand over once: a black
// cover, and at black the prologue goes and play starts with the item bar back.
// Not here: the stage layer it hands over to.
#pragma once
#include "engine/display/group.h"
#include "game/scenes/stage_visit.h"
#include "game/stages/kit/motions.h"

namespace game::yukiyama {

class YukiyamaScene;

class PrologueLayer {
public:
    PrologueLayer(YukiyamaScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);

    void show();
    // Off the display, its snowfall and skeleton stopped.
    void remove();

    eng::Ref<eng::Group> layer() const { return layer_; }
    bool handedOver() const { return handedOver_; }

private:
    void hangSounds();
    void handOver();
    void atBlack();

    YukiyamaScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    bool handedOver_ = false;
};

} // namespace game::yukiyama
