/*
 * Measures steady time from a stored origin, and totals finished holds so that GameClock can
 * subtract them from wall time.
 */
#include "engine/core/clock.h"

#include <chrono>

namespace eng {

static Micros steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

RealClock::RealClock() : origin_(steadyMicros()) {}

Micros RealClock::now() const { return steadyMicros() - origin_; }

void GameClock::hold() {
    // A repeated hold keeps the first start time.
    if (held_) return;
    heldAt_ = wall_.now();
    held_ = true;
}

void GameClock::release() {
    if (!held_) return;
    // Held at 5 s and released at 8 s, away_ grows by 3 s and game time goes on from 5 s.
    away_ += wall_.now() - heldAt_;
    held_ = false;
}

} // namespace eng
