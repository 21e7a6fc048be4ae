// Ending 2, a miss: the gardener, tapped in any state, talks, cuts a branch that hits him, and
// sees stars. The gardener's skeleton "jiko" carries it; its length is the ending's.
#pragma once

namespace game::takeuma {

class StageLayer;

// The gardener's events, heard from the layer's build on.
void listenGardener(StageLayer& l);
// talkNiwashi: the view goes to the right screen and "jiko" plays.
void playGardenerEnding(StageLayer& l);
// "jiko" completed (or a skip): the one-shots fade, the result, the unlock.
void closeGardenerEnding(StageLayer& l);

} // namespace game::takeuma
