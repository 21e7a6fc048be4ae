// Ending 2 of gomibako1, the boss dog: it jumps out of the medium can and chases the heroine and
// buruzou (the stage's skeleton) until they crash into a utility pole; she ends on top of it with
// the boss dog barking below. The result overlay "miss" opens 12.2 s after the tap.
#pragma once

namespace game::gomibako1 {

class StageLayer;

void playBossDogEnding(StageLayer& layer);

} // namespace game::gomibako1
