// Debris of the house: grit and fragments falling from above the screen (in the stage layer,
// screen coordinates, above the scroll view) and chips flying off the pillar (in the scroll view).
#pragma once

namespace game::kareshi_sagasu {

class StageLayer;

void garekiParapara(StageLayer& layer);  // grit
void garekiHahen(StageLayer& layer);     // fragments
void hashiraHahen(StageLayer& layer);    // chips off the pillar

} // namespace game::kareshi_sagasu
