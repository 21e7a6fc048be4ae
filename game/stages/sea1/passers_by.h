// The people who cross the beach during the chase, right to left, as a table: where each
// starts (an offset from where its pictures are placed), whether it faces the other way, its
// two frames, where it walks to and how long it takes. The walkers' times follow from the
// walking speed; the fisherman hides at the end of his walk, after which nobody can tap him.
// Not here: the fisherman's tap (stage_layer).
#pragma once
#include <string>
#include <vector>

namespace game::sea1 {

class StageLayer;

// Pixels per millisecond.
inline constexpr double WALK_SPEED = 0.15;

// Every passer-by starts walking; their frames are endless timers of the visit.
void startPassersBy(StageLayer& layer);
// The keys of the passers-by's frame timers.
const std::vector<std::string>& passerByFrameKeys();

} // namespace game::sea1
