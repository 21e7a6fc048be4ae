// Falling snow: every 500 ms without end one flake, a white circle of radius 10 at a random x of
// a range above the screen, of a random alpha from 0.3 to 0.7, drifting down past the screen's
// foot over 10 s with a random sideways drift, then removed. The flakes carry the scene's tag.
#pragma once
#include "engine/display/group.h"
#include "game/stages/kit/motions.h"

#include <string>

namespace game::yukiyama {

struct Snowfall {
    const char* timer;  // the key of its timer in the visit's table
    int fromX, toX;     // where flakes start
};

void startSnowfall(kit::Motions& m, eng::Ref<eng::Group> into, Snowfall spec);

} // namespace game::yukiyama
