// What stands in for the InMobi plug-in on Android when it cannot be loaded, and in the desktop
// simulator: set-up, banners and starting do nothing, a native ad is always loaded, and showing
// one reports a sample ad whose click shows an alert.
#pragma once
#include "engine/native/alerts.h"
#include "engine/sdk/inmobi_sdk.h"

#include <functional>
#include <vector>

namespace game {

class InmobiSubstitute : public eng::InmobiAndroidApi {
public:
    explicit InmobiSubstitute(eng::Alerts& alerts) : alerts_(alerts) {}

    void init(const std::string&, double, double) override {}
    void setBanner(const std::string&, double, double) override {}
    void showBanner() override {}
    void hideBanner() override {}
    void setNative(const std::string&, double, double, double, NativeListener listener) override {
        listener_ = std::move(listener);
    }
    bool isNativeLoaded(const std::string&) const override { return true; }
    void showNative(const std::string& placementID, double, double, double) override;
    void hideNative(const std::string& placementID) override;

private:
    eng::Alerts& alerts_;
    NativeListener listener_;
};

} // namespace game
