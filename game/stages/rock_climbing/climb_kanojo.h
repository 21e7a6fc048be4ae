// The heroine climbing by herself: the looping climb skeleton counts a cycle at each of its
// "climb_end" events, moves her figure and the camera (the stage layer's offset) by the cycle's
// row, and tells the stage the new count. Holding stops the skeleton where it is; letting go
// restarts it after a grace, unless she is held again meanwhile.
// Not here: what a cycle's count decides (stage_layer).
#pragma once
#include "engine/display/group.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kit/motions.h"

#include <functional>

namespace game::rock_climbing {

// How one cycle moves her figure (x right, y up) and the camera (its x, y offsets).
struct CycleMove {
    double figureX, figureUp, cameraX, cameraY;
};
// The row of the cycle that has just made counter.
CycleMove cycleMove(int counter);

class ClimbKanojo {
public:
    static constexpr const char* kGrace = "彼女登り始めるまでの猶予";
    static constexpr double kGraceMs = 1000, kCameraMs = 300;

    ClimbKanojo(kit::Motions& m, SkeloAnimationPtr climbing, eng::Ref<eng::Group> holder, eng::Ref<eng::Group> camera);

    // In place in the holder, the cycle handler on, held at once with the figure visible.
    void show(std::function<void(int counter)> onCycle);
    void pause(bool visible);
    void resume();

    int counter() const { return counter_; }
    bool isPaused() const { return isPaused_; }

private:
    void cycle();

    kit::Motions& m_;
    SkeloAnimationPtr climbing_;
    eng::Ref<eng::Group> holder_, camera_;
    std::function<void(int)> onCycle_;
    int counter_ = 0;
    bool isPaused_ = false;
};

} // namespace game::rock_climbing
