// What the result overlay asks of the app around it: the stage kit's hooks (adverts, the
// interstitials, scene changes), the ad layer's hide and display for the download popup, and
// the service the ad configuration names for a slot. resultHooks() wires them to the app's ad
// layer and shell; tests record them instead.
#pragma once
#include "game/views/stage_kit.h"

#include <functional>
#include <string>

namespace game {

struct ResultHooks {
    kit::FrameHooks frame;
    std::function<void()> hideAds;
    std::function<void(const std::string& slot)> displayAd;
    std::function<std::string(const std::string& slot)> adService;  // "" when none is configured
};

ResultHooks resultHooks();

} // namespace game
