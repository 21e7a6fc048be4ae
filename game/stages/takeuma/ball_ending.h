// Ending 3, a miss: the heroine kicks the ball at the tree and it bounces into her face. Her
// skeleton "shoot" carries it, broken at the hit by 3000 ms of flashing impact; the result
// comes 1500 ms after "shoot" ends (at once in a replay).
#pragma once

namespace game::takeuma {

class StageLayer;

// showSoccerFailureAnim.
void playBallEnding(StageLayer& l);
// "shoot" completed (or a skip): the skeleton stops, and the result follows.
void closeBallEnding(StageLayer& l);

} // namespace game::takeuma
