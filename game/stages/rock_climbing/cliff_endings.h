// The starters of the cliff's four endings, in play and in a replay (showAnimOnly).
#pragma once

namespace game::rock_climbing {

class StageLayer;

void playClearEnding(StageLayer& layer, bool showAnimOnly);   // 1: the three eggs in the nest
void playChickEnding(StageLayer& layer, bool showAnimOnly);   // 2: the chick never fed
void playLadderEnding(StageLayer& layer, bool showAnimOnly);  // 3: the ladder torn
void playStoneEnding(StageLayer& layer, bool showAnimOnly);   // 4: the stone gives way

} // namespace game::rock_climbing
