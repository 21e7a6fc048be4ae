/*
 * Maps an ending's number to the code that plays it: playEnding starts the ending itself,
 * replayAct repeats the act that leads to it, and other numbers do nothing.
 */
#include "game/stages/suizokukan/aquarium_endings.h"

#include "game/stages/suizokukan/aquarium_puzzle.h"
#include "game/stages/suizokukan/stage_layer.h"

namespace game::suizokukan {

void playEnding(StageLayer& l, int n) {
    switch (n) {
    case 1: return playClear(l);
    case 2: return playDrown(l);
    case 3: return playEel(l);
    case 4: return playOctopus(l);
    case 5: return playSeahorse(l);
    default: return;
    }
}

void replayAct(StageLayer& l, int n) {
    switch (n) {
    case 1:
        l.reach(1);  // as the food dropped on the turtle
        return;
    case 2: return tapLadder(l);
    case 3: return tapEelRock(l);
    case 4: return tapOctopus(l);
    case 5:
        l.scrollToRightEnd(0);
        // The seaweeds are brought to their pulled state, sway ended and group hidden, before
        // reach(5) starts the ending.
        for (const auto& s : seaweedTable()) {
            l.visit().cancelTimer(s.swayTimer);
            l.object(s.group)->isVisible = false;
        }
        l.reach(5);
        return;
    default: return;
    }
}

} // namespace game::suizokukan
