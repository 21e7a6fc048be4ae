// Build flags: set first at start-up and never changed afterwards (the local debug overrides
// aside). The names keep the letters of the game's double-underscore flags.
#pragma once
#include <string>

namespace game {

struct BuildFlags {
    bool isDebug = false;         // debug print, assertions on missing tween targets, cheats, developer screen
    bool shorteningAnim = false;  // timers and tweens at half length
    bool dlResources = true;      // stage resources are downloaded; false: every stage counts as present
    bool useLocalConfig = false;  // load the local debug overrides
    bool rewardAdapter = false;   // read only by the ad layer
    std::string defaultLanguage = "ja";
    bool displayGrid = false;     // the debug grid: set at start-up when the platform is the desktop simulator
};

} // namespace game
