// The dog's meal (`cookDishProcess`): the chef cooks the dog menu, the smell wakes the dog, and
// it walks over to eat; at 12000 ms it arms the spring (for a box already moved). The box's own
// tap uncovers the spring.
// Not here: what the spring's tap starts (ending 3).
#pragma once

namespace game::openterrace {

class TerraceLayer;

// The meal's step list in the stage's timer table; in a replay taps are not blocked at its start
// and the heroine does not walk again at its end.
void startDogMeal(TerraceLayer& l, bool replay);
// The box's tap: the spring shows and the box slides aside.
void moveBox(TerraceLayer& l);

} // namespace game::openterrace
