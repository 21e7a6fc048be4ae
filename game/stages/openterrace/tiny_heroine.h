// The tiny-heroine layer of ending 4: the heroine shrunk to a speck tries to wake the dog and
// talk it round, the dog squashes her, and she lies dazed. Three skeletons of one file at the
// screen's centre; the layer shows only what they draw.
// Not here: the shrinking itself (ending_tiny).
#pragma once
#include "engine/display/group.h"

namespace game::openterrace {

class TerraceLayer;

class TinyHeroine {
public:
    TinyHeroine(TerraceLayer& l, eng::Ref<eng::Group> layer);

    // The scene has gone to black: the tiny heroine and the dog.
    void show();

private:
    void process();

    TerraceLayer& l_;
    eng::Ref<eng::Group> layer_;
};

} // namespace game::openterrace
