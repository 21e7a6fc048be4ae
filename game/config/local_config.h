// The local debug overrides, applied after the settings when the build flag asks for them:
// a longer idle limit, the debug API path and a debug build.
#pragma once
#include "game/config/build_flags.h"
#include "game/config/settings.h"

namespace game {

void applyLocalConfig(BuildFlags& flags, Settings& settings);

} // namespace game
