// The AdMob adapter ("admob"): banners, interstitials and reward videos through the AdMob SDK,
// and medium rectangles (ad type "rectangle") through the banner extension. A rectangle in
// slot "interstitial" is a popup interstitial framed by the app. Shows of an ad not yet loaded
// wait for its "loaded" report; an ad that closes is loaded again for the next show.
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/group.h"
#include "engine/sdk/admob_sdk.h"
#include "game/plugin/ads/ad_adapter.h"
#include "game/plugin/ads/ads_context.h"

#include <map>
#include <optional>
#include <string>

namespace game {

class AdmobAdapter : public AdAdapter {
public:
    static constexpr double kPrepareRetryMs = 500;

    // One slot's record as the layer gathered it, with the adapter's flags.
    struct Placement {
        std::string appId, adUnitId, adType;
        eng::Json testMode, position;
        bool showWaiting = false, removed = false, hided = false;
        AdOption waitingOption;
    };

    // ext: the banner extension, or nullptr when it is missing (rectangles then show nothing).
    AdmobAdapter(AdsContext& ctx, eng::AdmobSdk& sdk, eng::AdmobBannerExtension* ext);
    ~AdmobAdapter() override;

    // option: slot -> {appId, adUnitId, testMode, adType, position}. The first call starts the
    // SDK; a later one replaces the records.
    void init(const eng::Json& option) override;
    void prepare(const std::string& slot, const AdOption& option = {}) override;
    void show(const std::string& slot, const AdOption& option) override;
    void remove(const std::string& slot, const AdOption& option = {}) override;
    void unreveal(const std::string& slot) override;
    void reveal(const std::string& slot, const AdOption& option) override;

    bool initialized() const { return initialized_; }
    const Placement* placement(const std::string& slot) const;
    bool popupUp() const { return bool(interstitial_); }

private:
    void onReport(const eng::AdmobReport& report);
    std::string slotOfUnit(const eng::AdmobReport& report) const;
    void showRectangle(const std::string& slot, Placement& p, AdOption option);
    void closePopup();
    void raise(const std::string& name, const eng::Json& origin);
    // The extension's calls, doing nothing when it is missing.
    void loadBanner(const std::string& unit);
    void showBanner(const std::string& unit, const std::optional<eng::Json>& position);
    void hideBanner(const std::string& unit);

    AdsContext& ctx_;
    eng::AdmobSdk& sdk_;
    eng::AdmobBannerExtension* ext_;
    std::map<std::string, Placement> placements_;
    std::map<std::string, eng::TimerHandle> retries_;
    bool initialized_ = false;
    bool started_ = false;  // init started the SDK; later configurations only update the slots
    eng::Ref<eng::Group> interstitial_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
