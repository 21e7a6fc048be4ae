// Simulated Chartboost SDK: started with an app id and signature, caches locations on request
// ("rewardedVideo", "interstitial", "moreApps"), shows and hides them. It counts as started
// only once it has reported its start. Reports carry the network's phase names.
#pragma once
#include "engine/sdk/simulated_ad_network.h"

namespace eng {

class ChartboostSdk : public SimulatedAdNetwork {
public:
    explicit ChartboostSdk(Timers& timers);

    void init(const std::string& appId, const std::string& appSignature, bool autoCache, Listener listener);
    void cache(const std::string& location);
    bool isLoaded(const std::string& location) const;
    void show(const std::string& location);
    void hide();
    const std::string& appSignature() const { return signature_; }

private:
    std::string signature_;
};

} // namespace eng
