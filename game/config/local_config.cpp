#include "game/config/local_config.h"

namespace game {

void applyLocalConfig(BuildFlags& flags, Settings& settings) {
    settings.IDLE_INTER_STITIAL = 200;
    settings.isApiTested = true;
    flags.isDebug = true;
    // The settings tested isApiTested before this ran, so the debug path is set here.
    if (!settings.serverAddress.empty())
        settings.urlBase = settings.serverAddress + "zarto/debug/" + settings.projectName + "/";
}

} // namespace game
