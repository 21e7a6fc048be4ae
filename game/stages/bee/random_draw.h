// The stage's draws (fly-off, faces, hops), all from the app's one random source so that a
// seeded run repeats.
#pragma once
#include "game/app.h"

#include <random>

namespace game::bee {

// A whole number from lo to hi, both included.
inline int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(app().modu.rng); }

} // namespace game::bee
