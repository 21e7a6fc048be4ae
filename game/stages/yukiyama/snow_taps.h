// The snow mountain's taps: each tappable group, picture and area answers by the puzzle's state,
// consuming the tap (true) or letting it reach what lies below (false). A pick-up first asks the
// item bar whether it is full, which shows the full notice, and then changes nothing.
// Not here: the drops (snow_drops), the little scenes they start (snow_scenes).
#pragma once
#include <functional>

namespace game::yukiyama {

class SnowLayer;

void buildTaps(SnowLayer& l);

// The handlers the replays run as if tapped.
bool tapKareshi(SnowLayer& l);
bool tapLake(SnowLayer& l);
bool tapBearSnow(SnowLayer& l);

// The dog digs at the bear's snow (its skeleton in the frontmost layer).
void digAtBearSnow(SnowLayer& l, std::function<void()> onComplete);

} // namespace game::yukiyama
