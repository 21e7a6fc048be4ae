// The game's additions to the engine's timers: the time-shortening factor and a start that
// honours it, a cancel that takes a missing timer with a warning, and the two step-list runners.
// The engine's own Timers stay reachable through app().engine().timers().
#pragma once
#include "engine/anim/timers.h"
#include "game/modu/timer_table.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One step of a step list.
struct Step {
    std::string name;   // key in the caller's timer table
    double delay = 0;   // ms
    std::function<void()> func;
};

namespace timer {

// Installs the time-shortening (start-up does it once): from now on the factor is 0.5 under
// buildFlags.shorteningAnim, 1 otherwise. Timers and tweens started before keep their length.
void installShortening();
// The factor now: what performWithDelay and the basic tweens multiply their times by.
double shorteningFactor();

// The engine's after(), with the delay times the shortening factor.
eng::TimerHandle performWithDelay(double delayMs, eng::TimerFn fn, int iterations = 1);
// Cancels the timer; a missing one (nullopt or a never-set handle) only prints
// "WARNING: timerId id nil value." through the debug print. True when it was pending.
bool cancel(std::optional<eng::TimerHandle> handle);

// Every step's timer at the call; step k at the sum of the delays of steps 1..k.
void performSequentially(const std::vector<Step>& steps, TimerTable& timers);
// One timer at a time: each step's delay counts from when the previous step ran, so
// cancelling the pending step's timer (by name or with the table) stops the rest.
void performAbsoluteSequentially(const std::vector<Step>& steps, TimerTable& timers);

} // namespace timer
} // namespace game
