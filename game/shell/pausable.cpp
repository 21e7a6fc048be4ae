/*
 * Tries the scene as a stage scene first, then as a Pausable, and forwards to the first match; a
 * null scene matches neither, since dynamic_cast of null gives null, and yields false.
 */
#include "game/shell/pausable.h"

#include "game/scenes/stage_scene.h"

namespace game {

bool pauseAnimation(eng::Scene* scene) {
    if (auto* stage = dynamic_cast<StageScene*>(scene)) {
        stage->pauseAnimation();
        return true;
    }
    if (auto* p = dynamic_cast<Pausable*>(scene)) {
        p->pauseAnimation();
        return true;
    }
    return false;
}

bool resumeAnimation(eng::Scene* scene) {
    if (auto* stage = dynamic_cast<StageScene*>(scene)) {
        stage->resumeAnimation();
        return true;
    }
    if (auto* p = dynamic_cast<Pausable*>(scene)) {
        p->resumeAnimation();
        return true;
    }
    return false;
}

} // namespace game
