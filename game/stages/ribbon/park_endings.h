// The park's three endings, each one skeleton of the scroll view whose events drive sounds,
// music, scrolling and shakes; its completion hands over to the result (in a replay, back to
// the collection).
// Not here: the triggers (park_puzzle), the road after the end (the stage frame).
#pragma once

namespace game::ribbon {

class StageLayer;

// Ending n: 1 the ribbon on the dog, 2 the boss dog woken, 3 the ball at the bees.
void playEnding(StageLayer& layer, int n, bool showAnimOnly);
// The skeleton ending n plays (the name in the visit).
const char* endingSkeleton(int n);

} // namespace game::ribbon
