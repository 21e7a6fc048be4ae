// The aquarium's five endings, each from its decisive act (aquarium_puzzle) to the exit:
// 1 the turtle fed and the shark's chase (clear), 2 the dive without the suit, 3 the eel's
// shock (the failure that ends by itself), 4 the octopus, 5 the seahorse and the whirlpool.
// And the replay's way into each.
// Not here: the exit itself (the frame's exit A).
#pragma once

namespace game::suizokukan {

class StageLayer;

// Ending n's play (its act has been taken).
void playEnding(StageLayer& layer, int n);
// The replay's act for ending n, with the layer's flags set for it.
void replayAct(StageLayer& layer, int n);

void playClear(StageLayer& layer);
void playDrown(StageLayer& layer);
void playEel(StageLayer& layer);
void playOctopus(StageLayer& layer);
void playSeahorse(StageLayer& layer);

} // namespace game::suizokukan
