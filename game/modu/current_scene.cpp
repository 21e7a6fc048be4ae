/*
 * Asks the replaceable name source first, and the composer only without one.
 */
#include "game/modu/current_scene.h"

#include "game/app.h"

namespace game {

std::string currentSceneName() {
    auto& a = app();
    if (a.modu.sceneName) return a.modu.sceneName();
    return a.composer().currentSceneName();
}

} // namespace game
