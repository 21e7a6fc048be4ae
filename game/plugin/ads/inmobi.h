// The InMobi adapter ("inmobi"). On Android (and in the desktop simulator) it shows banners and
// native ads, a native ad in slot "interstitial" being a popup interstitial framed by the app;
// a native ad not yet loaded is polled every 100 ms. On other platforms it loads placements
// with size and refresh settings and shows them once loaded. It prepares its slots itself.
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/group.h"
#include "engine/sdk/inmobi_sdk.h"
#include "game/plugin/ads/ad_adapter.h"
#include "game/plugin/ads/ads_context.h"
#include "game/plugin/ads/inmobi_substitute.h"

#include <map>
#include <memory>
#include <string>

namespace game {

class InmobiAdapter : public AdAdapter {
public:
    static constexpr double kNativePollMs = 100;

    // One slot's record as the layer gathered it, with the adapter's state.
    struct Record {
        eng::Json width, top, left, refreshInterval;
        std::string placementID, adUnitType;
        std::string status;  // "show", "hide", "display", "remove"
        bool loadWaiting = false;
        AdOption option;     // the latest show's callbacks
    };

    InmobiAdapter(AdsContext& ctx, eng::InmobiSdk& sdk);
    ~InmobiAdapter() override;

    // option: {accountId, records: slot -> {width, top, left, placementID, adUnitType, refreshInterval}}.
    void init(const eng::Json& option) override;
    // ScriptError without slot.
    void prepare(const std::string& slot, const AdOption& option = {}) override;
    void show(const std::string& slot, const AdOption& option) override;
    void remove(const std::string& slot, const AdOption& option = {}) override;
    void unreveal(const std::string& slot) override;
    void reveal(const std::string& slot, const AdOption& option = {}) override;

    bool androidPath() const;
    bool initialized() const { return initialized_; }
    const Record* record(const std::string& slot) const;
    bool popupUp() const { return bool(interstitial_); }

private:
    eng::InmobiAndroidApi& android();
    void showNative(const std::string& slot, Record& r);
    void pollNative(const std::string& slot);
    void onNative(const eng::InmobiNativeReport& report);
    void onReport(const eng::InmobiReport& report);
    static double number(const eng::Json& v, double fallback);

    AdsContext& ctx_;
    eng::InmobiSdk& sdk_;
    InmobiSubstitute substitute_;
    std::map<std::string, Record> records_;
    std::map<std::string, eng::TimerHandle> polls_;
    bool initialized_ = false;
    bool started_ = false;  // init started the plug-in; later configurations only update the slots
    eng::Ref<eng::Group> interstitial_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
