// Ending 1 of sea1 (13.4 s from the tap to the result): the heroine casts the rod, hooks the
// running boyfriend and hauls him in with a crash, then, after a black cut, drags him home past
// the beauty while stars circle his head.
#pragma once

namespace game::sea1 {

class StageLayer;

void playClearEnding(StageLayer& layer);

} // namespace game::sea1
