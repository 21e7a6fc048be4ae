// The Vungle adapter ("vungle"): reward slots over the engine ads library's Vungle provider,
// which caches by itself; a show without an ad ends in the library's report of a failed start.
#pragma once
#include "engine/sdk/vungle_sdk.h"
#include "game/plugin/ads/reward_adapter.h"

namespace game {

class VungleAdapter : public RewardAdapter {
public:
    VungleAdapter(AdsContext& ctx, eng::VungleSdk& sdk)
        : RewardAdapter(ctx, "vungle", "ERROR : vungle.init() をして下さい"), sdk_(sdk) {}

    void init(const eng::Json& option) override;
    void prepare(const std::string& slot, const AdOption& option) override;
    void show(const std::string& slot, const AdOption& option) override;

private:
    void onReport(const eng::AdReport& report);

    eng::VungleSdk& sdk_;
};

} // namespace game
