#include "game/stages/kit/stage_skeleton.h"

#include "game/models/stage.h"
#include "game/scenes/stage_frame.h"

#include <string>

namespace game::kit {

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
    if (frame._stage) o.baseDir = frame._stage->baseDir;
    auto skelo = SkeloHelper::load(o);
    if (auto* g = into.get()) g->insert(skelo->group());
    frame.addSkelo(s.name, skelo);
    return skelo;
}

} // namespace game::kit
