// Simulated AppLovin SDK: started with an SDK key, loads rewarded videos on request and shows
// them. Reports use the network's own response names ("adReceived", "adDisplayed"...).
#pragma once
#include "engine/sdk/simulated_ad_network.h"

namespace eng {

class AppLovinSdk : public SimulatedAdNetwork {
public:
    static constexpr const char* kRewarded = "REWARDED";
    explicit AppLovinSdk(Timers& timers);

    void init(const std::string& sdkKey, bool verboseLogging, Listener listener);
    void load(const std::string& adType);
    bool isLoaded(const std::string& adType) const;
    void show(const std::string& adType);
    bool verboseLogging() const { return verbose_; }

private:
    bool verbose_ = false;
};

} // namespace eng
