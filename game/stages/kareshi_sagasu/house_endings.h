// The four endings of the house as the stage layer's table `showAnim` calls them, the house
// collapse of ending 4, and the set-ups that an ending replay runs before its ending. Each
// ending begins through the frame (bars hidden, the skip button up for it) and ends by the
// stage's exit, called directly at its natural end.
// Not here: the exit itself (the frame's, by the stage's rules); the neighbour's room.
#pragma once

namespace game::kareshi_sagasu {

class StageLayer;

void playClearEnding(StageLayer& layer);   // 天井から落とす
void playFloorEnding(StageLayer& layer);   // 床をたたく
void playWallEnding(StageLayer& layer);    // 壁を破壊する
void playPillarEnding(StageLayer& layer);  // 柱を叩く
void houseCollapse(StageLayer& layer);     // 家が崩れていくアニメ
// The replay of ending n: the house set up as that ending needs, then the ending.
void replaySetUp(StageLayer& layer, int n);

} // namespace game::kareshi_sagasu
