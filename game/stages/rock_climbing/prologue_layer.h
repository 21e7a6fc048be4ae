// The cliff's prologue: the foot of the cliff and one skeleton scene with its sounds, ended by
// its own end event or by the skip button, then play starts once.
#pragma once
#include "engine/display/group.h"
#include "game/stages/kit/motions.h"

#include <functional>

namespace game::rock_climbing {

class RockClimbingScene;

class PrologueLayer {
public:
    PrologueLayer(RockClimbingScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer,
                  std::function<void()> onFinish);

    void show();
    // Ends the prologue and hands over to play; only the first call acts.
    void finish();
    bool finished() const { return finished_; }

private:
    RockClimbingScene& scene_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    std::function<void()> onFinish_;
    bool finished_ = false;
};

} // namespace game::rock_climbing
