// Ending 3 of gomibako1, the thunder old man: the big can falls over, flies buzz, an angry old
// man comes out, the heroine sweeps up, and the can's lid flies up and lands on her head. The
// result overlay "miss" opens 13.35 s after the tap; the dog's idle hops run on until then.
#pragma once

namespace game::gomibako1 {

class StageLayer;

void playThunderEnding(StageLayer& layer);

} // namespace game::gomibako1
