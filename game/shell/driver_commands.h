// The game's commands of the automation driver: `expect scene NAME`,
// `expect overlay NAME|none` and `goto NAME` (a registered scene through the scene-change
// wrapper), and the scene and overlay in every dump.
#pragma once

namespace eng {
class Driver;
}

namespace game {

class App;

void addDriverCommands(eng::Driver& driver, App& app);

} // namespace game
