// Ending 1 of gomibako1, the clear: the heroine lifts the small can's lid, finds the boyfriend,
// backs off, drags a hammer over and brings it down on him; he reels while she apologises to the
// beauty. The result overlay "clear" opens 16.4 s after the tap.
#pragma once

namespace game::gomibako1 {

class StageLayer;

void playClearEnding(StageLayer& layer);

} // namespace game::gomibako1
