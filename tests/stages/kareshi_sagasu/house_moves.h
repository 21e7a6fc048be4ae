// The player's roads to the house's four endings, up to the decisive act, and the times the
// result overlay opens after it. The times follow the rules and the skeleton data of the stage:
// ending 1 at the ending skeleton's "endingEnd" (9.0 s); ending 2 after the zoom (0.7 s), the
// floor skeleton's "kanojo_ochiru" (2.2 s), the black fade (0.5 s) and the neighbour's room
// (3.5 s); ending 3 when the poster skeleton completes (1.2 s) and 10 s more; ending 4 at about
// 14.2 s.
#pragma once
#include "house_world.h"

namespace house_test {

inline constexpr double kEndingAt[] = {0, 9000, 6900, 11200, 14200};

// Everything short of the decisive act of ending n (play started and the prologue skipped).
void prepareEnding(World& w, int n);
// The decisive act of ending n.
void decisiveAct(World& w, int n);
// Waits until the attempt under way has given the taps back.
void waitForTaps(World& w);

} // namespace house_test
