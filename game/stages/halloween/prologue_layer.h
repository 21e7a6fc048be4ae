// The prologue of the street: a layer that takes every touch and holds the prologue skeleton
// with its sounds; the menu and the hint popups hold it still while they are open; its end or
// its skip hands over once.
// Not here: the black fade into play (the scene), play itself (stage_layer).
#pragma once
#include "engine/display/group.h"
#include "game/scenes/stage_visit.h"

#include <functional>

namespace game::halloween {

class HalloweenScene;

class PrologueLayer {
public:
    PrologueLayer(HalloweenScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);

    // Plays the prologue; onComplete runs once, at its end or at its skip.
    void show(std::function<void()> onComplete);
    void stop();
    eng::Ref<eng::Group> layer() const { return layer_; }

private:
    void hangSounds();
    void finish();

    HalloweenScene& scene_;
    StageVisit& visit_;
    eng::Ref<eng::Group> layer_;
    std::function<void()> onComplete_;
    bool finished_ = false;
};

} // namespace game::halloween
