// Registers the game's screens with the scene manager under their scene names.
#pragma once

namespace game {

class App;

void registerScenes(App& app);

} // namespace game
