// The game's commands of the automation driver: `expect scene NAME` and
// `expect overlay NAME|none`, and the scene and overlay in every dump.
#pragma once

namespace eng {
class Driver;
}

namespace game {

class App;

void addDriverCommands(eng::Driver& driver, App& app);

} // namespace game
