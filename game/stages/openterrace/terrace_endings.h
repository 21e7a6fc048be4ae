// The terrace's endings, each started by its decisive act (or a replay's set-up) on the layer.
#pragma once

namespace game::openterrace {

class TerraceLayer;

// Ending 1: the red dish makes her a giant; its skeletons' listeners (set at the build); the
// replay's set-up.
void listenClearSkeletons(TerraceLayer& l);
void startClearEnding(TerraceLayer& l);
void replayClearEnding(TerraceLayer& l);

// Ending 2: the stairs break under the heroine.
void startStairsEnding(TerraceLayer& l);
// Ending 3: the spring throws her against the ceiling; and its replay's set-up.
void startSpringEnding(TerraceLayer& l);
void replaySpringEnding(TerraceLayer& l);
// Ending 4: the blue dish shrinks her; and its replay's set-up.
void startTinyEnding(TerraceLayer& l);
void replayTinyEnding(TerraceLayer& l);

} // namespace game::openterrace
