// The AppLovin adapter ("applovin"): reward slots over the AppLovin SDK. It loads a rewarded
// video when the network has started and again after each video unless `limitMode` is set.
#pragma once
#include "engine/sdk/applovin_sdk.h"
#include "game/plugin/ads/reward_adapter.h"

namespace game {

class AppLovinAdapter : public RewardAdapter {
public:
    AppLovinAdapter(AdsContext& ctx, eng::AppLovinSdk& sdk) : RewardAdapter(ctx, "applovin"), sdk_(sdk) {}

    void init(const eng::Json& option) override;
    void prepare(const std::string& slot, const AdOption& option) override;
    void show(const std::string& slot, const AdOption& option) override;
    void remove(const std::string& slot, const AdOption& option) override;
    bool limitMode() const { return limitMode_; }

private:
    void onReport(const eng::AdReport& report);
    void reload();

    eng::AppLovinSdk& sdk_;
    bool limitMode_ = false;
};

} // namespace game
