// What the five reward-video adapters share: the layer's context, the network's name, the
// showing flag, the assertions of their face, and raising their events.
#pragma once
#include "engine/sdk/ad_report.h"
#include "game/plugin/ads/ad_adapter.h"
#include "game/plugin/ads/ads_context.h"

#include <functional>
#include <string>

namespace game {

class RewardAdapter : public AdAdapter {
public:
    RewardAdapter(AdsContext& ctx, std::string service, std::string initMessage = "ERROR : ads.init() をして下さい")
        : ctx_(ctx), service_(std::move(service)), initMessage_(std::move(initMessage)) {}

    const std::string& service() const { return service_; }
    bool initialized() const { return initialized_; }
    bool isShow() const { return isShow_; }
    bool accepts(const std::string& slot) const override { return checkRewardVideo(slot); }

protected:
    // The assertions before prepare and show: started, a slot, one this adapter takes.
    void check(const std::string& slot) const;
    // An identifier from the layer's option, else the built-in one; empty: the assertion.
    static std::string identifier(const eng::Json& option, const std::string& key, const std::string& builtIn,
                                  const std::string& missingMessage);
    bool simulator() const;
    // Whether init must start the network: the first time, or when a later configuration names
    // other identifiers than it was started with (then it starts again with those).
    bool startsWith(const eng::Json& identifiers);
    void raise(const std::string& name, const eng::Json& origin);
    void raise(const std::string& name, const eng::AdReport& report) { raise(name, report.toJson()); }
    // "isError" when the network marks the report as one.
    void raiseErrorOf(const eng::AdReport& report);
    // The record an adapter makes for a show without a loaded video.
    static eng::Json notLoaded();
    // A show of a loaded video plays it; without one it ends at once, rewarded in the
    // simulator (which has no videos) and failed elsewhere.
    void showIfLoaded(bool loaded, const std::function<void()>& play);
    // A failure report: during a show it ends the show as showingName, with the please-wait
    // overlay taken down; otherwise it passes on under the network's own name.
    void raiseFailure(const eng::AdReport& report, const std::string& showingName);

    AdsContext& ctx_;
    std::string service_;
    std::string initMessage_;
    bool initialized_ = false;
    bool isShow_ = false;
    eng::Json startedWith_;
};

} // namespace game
