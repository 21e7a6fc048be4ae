// The three attempts with the hammer that do not end the stage until their last tap: blows on
// the floor crack, on the pillar and on the crack behind the poster. Each handler answers
// whether its area takes the tap (the pillar and the wall crack let it through while locked).
// Not here: the endings they start (ending_floor, ending_pillar, ending_wall).
#pragma once

namespace game::kareshi_sagasu {

class StageLayer;

bool floorAttempt(StageLayer& layer);
bool pillarAttempt(StageLayer& layer);
bool wallCrackAttempt(StageLayer& layer);

// The crack behind the poster grows by factor (multiplying its scale).
void growCrack(StageLayer& layer, double factor);

} // namespace game::kareshi_sagasu
