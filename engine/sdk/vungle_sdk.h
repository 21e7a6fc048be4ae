// Simulated Vungle provider of the engine's ads library: started with the provider name and an
// app id, caches by itself, answers whether an ad is available and shows an ad kind. Its
// reports are "adStart" (an error when no ad could start), "adView" (completed or not) and
// "adEnd".
#pragma once
#include "engine/sdk/simulated_ad_network.h"

namespace eng {

class VungleSdk : public SimulatedAdNetwork {
public:
    static constexpr const char* kIncentivized = "incentivized";
    explicit VungleSdk(Timers& timers);

    void init(const std::string& provider, const std::string& appId, Listener listener);
    bool isAdAvailable();
    void show(const std::string& adType);
    const std::string& provider() const { return provider_; }

private:
    std::string provider_;
};

} // namespace eng
