// The resume interstitial: when the app comes back from the background after more than the
// time-away setting (wall-clock seconds), asks the ad layer for an interstitial and, once one is
// really shown, pauses the current scene through its pause protocol until the interstitial's
// close action, which resumes it once. A followed link of the house interstitial switches it
// off until a screen calls toEnable.
#pragma once
#include "engine/anim/timers.h"
#include "engine/core/callback_list.h"

#include <cstdint>
#include <optional>

namespace game {

class App;
class Ads;

class ResumeInterstitial {
public:
    static constexpr const char* kPicture = "ui/ads/interstitial/bg2.jpg";

    // Loading installs the system-event and ad-layer listeners.
    ResumeInterstitial(App& app, Ads& ads);
    ~ResumeInterstitial();

    void toDisable() { off_ = true; }
    void toEnable() { off_ = false; }
    bool isOff() const { return off_; }

private:
    void resumed();
    void interstitialShown();
    void closed(std::uint64_t request);
    std::int64_t nowSeconds() const;

    App& app_;
    Ads& ads_;
    bool off_ = false;
    std::optional<std::int64_t> suspendedAt_;
    std::uint64_t requests_ = 0;
    std::uint64_t awaitingShow_ = 0;  // the request whose interstitial has not shown yet
    std::uint64_t paused_ = 0;        // the request whose close resumes the scene
    eng::TimerHandle awaitTimer_;     // ends the wait for a show the layer still retries
    std::uint32_t systemListener_ = 0;
    int adsListener_ = 0;
};

} // namespace game
