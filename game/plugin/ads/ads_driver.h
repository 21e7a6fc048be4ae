// The automation driver's `ads reward|fail|nofill|close`: what every simulated ad network does from
// that line on.
#pragma once

namespace eng {
class Driver;
}

namespace game {

class App;

void addAdsDriverCommand(eng::Driver& driver, App& app);

} // namespace game
