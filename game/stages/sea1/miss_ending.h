// Ending 2 of sea1 (12 s from the limit to the result): when 30 s of chase have run (1 s in a
// replay) the boyfriend gets away, the heroine stamps on a sleeping old man, lands in the sea and
// apologises while he rages.
// The limit and the ending's steps are timers of the visit, so every pause of the scene holds
// them; they start only as ending 2, the visit's first ending.
#pragma once
#include <string>
#include <vector>

namespace game::sea1 {

class StageLayer;

inline constexpr double kChaseLimit = 30000, kReplayLimit = 1000;

// The limit: ending 2 at its end (in play, unless another ending came first).
void scheduleMissEnding(StageLayer& layer);
// The ending from the limit on.
void playMissEnding(StageLayer& layer);
// The keys of the limit and the ending's steps.
const std::vector<std::string>& missEndingSteps();

} // namespace game::sea1
