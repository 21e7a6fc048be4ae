// The Chartboost adapter ("chartboost"): reward slots (shown as "rewardedVideo"), "interstitial"
// and "wall" (shown as "moreApps"). The network counts as ready only once it has reported its
// start; a prepare before that tries again every second.
#pragma once
#include "engine/anim/timers.h"
#include "engine/sdk/chartboost_sdk.h"
#include "game/plugin/ads/reward_adapter.h"

namespace game {

class ChartboostAdapter : public RewardAdapter {
public:
    ChartboostAdapter(AdsContext& ctx, eng::ChartboostSdk& sdk) : RewardAdapter(ctx, "chartboost"), sdk_(sdk) {}
    ~ChartboostAdapter() override;

    void init(const eng::Json& option) override;
    void prepare(const std::string& slot, const AdOption& option) override;
    void show(const std::string& slot, const AdOption& option) override;
    void remove(const std::string& slot, const AdOption& option) override;
    bool accepts(const std::string& slot) const override;
    bool ready() const { return ready_; }

    // The network's name for a slot's ads.
    static std::string location(const std::string& slot);

private:
    void onReport(const eng::AdReport& report);

    eng::ChartboostSdk& sdk_;
    bool ready_ = false;
    std::string showing_;
    std::function<void()> prepared_;
    eng::TimerHandle retry_;
};

} // namespace game
