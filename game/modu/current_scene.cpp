#include "game/modu/current_scene.h"

#include "game/app.h"

namespace game {

std::string currentSceneName() {
    const auto& source = app().modu.sceneName;
    return source ? source() : std::string();
}

} // namespace game
