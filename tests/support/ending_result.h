// What a stage's ending tests ask of its end: whether the model has heard of ending n (the stage
// cleared for ending 1, the ending unlocked for another), and the result overlay opening ms
// from now, not a few frames sooner, with its parameters, before the model heard of it.
// Not here: the road to the ending (each stage's world).
#pragma once
#include "support/stage_game.h"

#include <string>

namespace test {

bool modelTold(StageGame& game, int ending);
// The result is "clear" for ending 1, `missResult` for the others.
void expectResultAfter(StageGame& game, int ending, double ms, const std::string& missResult = "miss");

} // namespace test
