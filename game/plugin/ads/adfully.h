// The Adfully adapter ("adfully"): plays the network's prepared video for any slot.
#pragma once
#include "engine/sdk/adfully_sdk.h"
#include "game/plugin/ads/reward_adapter.h"

namespace game {

class AdfullyAdapter : public RewardAdapter {
public:
    AdfullyAdapter(AdsContext& ctx, eng::AdfullySdk& sdk) : RewardAdapter(ctx, "adfully"), sdk_(sdk) {}

    void init(const eng::Json& option) override;
    void show(const std::string& slot, const AdOption& option) override;
    bool accepts(const std::string&) const override { return true; }

private:
    void onReport(const eng::AdReport& report);

    eng::AdfullySdk& sdk_;
};

} // namespace game
