// The Unity Ads adapter ("unityads"): reward slots over the Unity Ads SDK, which caches its
// placement "rewardedVideo" by itself.
#pragma once
#include "engine/sdk/unity_ads_sdk.h"
#include "game/plugin/ads/reward_adapter.h"

namespace game {

class UnityAdsAdapter : public RewardAdapter {
public:
    UnityAdsAdapter(AdsContext& ctx, eng::UnityAdsSdk& sdk) : RewardAdapter(ctx, "unityads"), sdk_(sdk) {}

    void init(const eng::Json& option) override;
    void prepare(const std::string& slot, const AdOption& option) override;
    void show(const std::string& slot, const AdOption& option) override;
    void remove(const std::string& slot, const AdOption& option) override;

private:
    void onReport(const eng::AdReport& report);

    eng::UnityAdsSdk& sdk_;
};

} // namespace game
