// A stage's skeleton as data (its name in the visit, the base name of its .atlas and .json, the
// animation, its place, whether it loops) and its loading: from the stage's data folder in the
// stage's download, into a group of the stage, added to the visit so that the pause, the cuts
// and the hide reach it.
// Not here: the skeleton helper itself (game/plugin/skelo/skelo_helper.h).
#pragma once
#include "engine/display/group.h"
#include "game/plugin/skelo/skelo_helper.h"

#include <span>
#include <string>

namespace game {
class StageFrame;
}

namespace game::kit {

struct StageSkeleton {
    const char* name;
    const char* files;
    const char* animation;
    double x, y;
    bool loop;
    double scale = 1;
};

// The row of the stage's table under name; a name the table lacks is a mistake in the stage's
// code (std::logic_error naming it).
const StageSkeleton& skeletonNamed(std::span<const StageSkeleton> table, const std::string& name);

// Loads s from dataDir (under the stage's baseDir) into `into` (none: left unplaced) and adds it
// to the frame's visit under s.name.
SkeloAnimationPtr loadStageSkeleton(StageFrame& frame, const char* dataDir, const StageSkeleton& s,
                                    eng::Ref<eng::Group> into);

} // namespace game::kit
