// Simulated Unity Ads SDK: started with a game id, caches its placements by itself and shows
// a placement by name. Reports use the network's own response names ("ready", "didStart"...).
#pragma once
#include "engine/sdk/simulated_ad_network.h"

namespace eng {

class UnityAdsSdk : public SimulatedAdNetwork {
public:
    static constexpr const char* kPlacement = "rewardedVideo";
    explicit UnityAdsSdk(Timers& timers);

    void init(const std::string& gameId, Listener listener);
    bool isLoaded(const std::string& placement) const;
    void show(const std::string& placement);
};

} // namespace eng
