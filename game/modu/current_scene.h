// The name of the scene manager's current scene, as the default tween tag needs it. The scene
// manager is reached through the app's ModuState::sceneName; without one the name is "".
#pragma once
#include <string>

namespace game {

std::string currentSceneName();

} // namespace game
