/*
 * Finds a skeleton's row by name and loads it, one base name giving both the .atlas and the .json
 * file, then registers the result with the frame.
 */
#include "game/stages/kit/stage_skeleton.h"

#include "game/models/stage.h"
#include "game/scenes/stage_frame.h"

#include <stdexcept>
#include <string>

namespace game::kit {

// The first matching row wins. The reference points into the caller's table, which must outlive
// its use.
const StageSkeleton& skeletonNamed(std::span<const StageSkeleton> table, const std::string& name) {
    for (const auto& s : table)
        if (name == s.name) return s;
    throw std::logic_error("no skeleton named " + name);
}

SkeloAnimationPtr loadStageSkeleton(StageFrame& frame, const char* dataDir, const StageSkeleton& s,
                                    eng::Ref<eng::Group> into) {
    SkeloOptions o;
    o.dataDir = dataDir;
    o.atlasFile = std::string(s.files) + ".atlas";
    o.jsonFile = std::string(s.files) + ".json";
    o.x = s.x;
    o.y = s.y;
    o.animation = s.animation;
    o.isLoop = s.loop;
    o.scale = s.scale;
    // Without a stage model the options keep their default baseDir.
    if (frame._stage) o.baseDir = frame._stage->baseDir;
    auto skelo = SkeloHelper::load(o);
    if (auto* g = into.get()) g->insert(skelo->group());
    frame.addSkelo(s.name, skelo);
    return skelo;
}

} // namespace game::kit
