// The name of the scene manager's current scene, as the default tween tag needs it (an overlay
// does not count: the scene beneath it is current). A test may put its own source in
// ModuState::sceneName.
#pragma once
#include <string>

namespace game {

std::string currentSceneName();

} // namespace game
