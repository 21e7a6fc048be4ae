// The old couple's meal (`dishTimers`): a step list of its own, outside the pause protocol, that
// clears their table 35 s after it starts and puts the red menu there. An order pauses it and
// the served dish resumes it; every pause adds to one set of paused timers, so a second pause
// before a resume loses nothing, and the resume empties the set.
// Not here: the red menu's tap and the order itself.
#pragma once
#include "engine/anim/timers.h"
#include "game/modu/timer_table.h"

#include <vector>

namespace game::openterrace {

class TerraceLayer;

class CoupleMeal {
public:
    explicit CoupleMeal(TerraceLayer& layer) : layer_(layer) {}

    void start();
    void pause();
    void resume();
    // Every timer of the meal cancelled and dropped (a skip, the hide).
    void drop();
    TimerTable& timers() { return dishTimers_; }
    bool started() const { return started_; }

private:
    void standUp();
    void staffThanks();
    void staffClears();
    void staffCleared();

    TerraceLayer& layer_;
    TimerTable dishTimers_;
    std::vector<eng::TimerHandle> paused_;
    bool started_ = false;
};

} // namespace game::openterrace
