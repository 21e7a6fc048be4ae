// The idle-time interstitial: asks the ad layer for an interstitial when nobody has touched
// the screen for more than the idle limit (clock seconds, tested every 3 s: 61 to about 64 s
// with the default of 60). A touch, `toEnable`, a request and an interstitial's closing count
// as activity. Switching it off keeps the timer running; it only keeps the request back.
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/shapes.h"

#include <cstdint>

namespace game {

class App;
class Ads;

class IdleTimeInterstitial {
public:
    static constexpr double kCheckInterval = 3000;  // ms
    static constexpr const char* kPicture = "ui/ads/interstitial/bg.jpg";

    // Loading: the activity clock starts and the ad layer's closings are heard.
    IdleTimeInterstitial(App& app, Ads& ads);
    ~IdleTimeInterstitial();

    // The touch watcher over the content area, and the check timer.
    void init();
    void check();
    void toDisable() { off_ = true; }
    void toEnable();

    bool isOff() const { return off_; }
    std::int64_t lastActivity() const { return last_; }
    eng::Ref<eng::Rect> watcher() const { return watcher_; }

private:
    std::int64_t nowSeconds() const;

    App& app_;
    Ads& ads_;
    std::int64_t last_;
    bool off_ = false;
    eng::Ref<eng::Rect> watcher_;
    eng::TimerHandle timer_;
    int adsListener_ = 0;
};

} // namespace game
