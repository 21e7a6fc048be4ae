// The snow mountain's five endings as they start on the stage layer, the last scene of the clear,
// the black fade cover that links their scenes, and the set-up of each for a replay.
// Not here: the full-screen end layers (end_layers), the road to the result (the frame).
#pragma once
#include <functional>

namespace game::yukiyama {

class SnowLayer;
class YukiyamaScene;

// Black over the whole screen on top of the front layer; at black atBlack runs, unless a skip
// already opened the result: then it stays black. Its tweens carry the fade tag.
void showFadeBlackCover(YukiyamaScene& scene, std::function<void()> atBlack);
// The heroine's slide (endings 2 and 3) sounds from the layer's building on.
void hangEndingListeners(SnowLayer& l);
// The start every ending shares: the bars go, the skip button for n.
void beginEnding(SnowLayer& l, int n);
// A scroll at an ending's start: in a replay it takes 10 ms.
void endingScroll(SnowLayer& l, double x);

void startClearEnding(SnowLayer& l);
void showOsiriHiyasu(SnowLayer& l);
void startSlideEnding(SnowLayer& l);
void startLakeEnding(SnowLayer& l);
void startBearEnding(SnowLayer& l);
void showSaknayaku(SnowLayer& l);

void replayEnding(SnowLayer& l, int n);

} // namespace game::yukiyama
