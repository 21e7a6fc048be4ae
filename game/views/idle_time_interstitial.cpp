/*
 * Keeps the second of the last activity in last_ and has a repeating timer compare it with the
 * clock. The constructor only starts the count and listens for closings; touches and the check
 * begin with init.
 */
#include "game/views/idle_time_interstitial.h"

#include "game/app.h"
#include "game/plugin/ads/ads.h"

namespace game {

IdleTimeInterstitial::IdleTimeInterstitial(App& app, Ads& ads) : app_(app), ads_(ads), last_(nowSeconds()) {
    adsListener_ = ads_.addEventListener([this](const eng::Event& e) {
        if (e.name == "interstitial" && e["phase"] == "closed") last_ = nowSeconds();
    });
}

IdleTimeInterstitial::~IdleTimeInterstitial() {
    ads_.removeEventListener(adsListener_);
    app_.engine().timers().cancel(timer_);
}

std::int64_t IdleTimeInterstitial::nowSeconds() const { return app_.engine().wallNow() / eng::kMicrosPerSecond; }

void IdleTimeInterstitial::init() {
    const auto& s = app_.settings;
    watcher_ = app_.engine().display().newRect({}, s.CENTER_X, s.CENTER_Y, s.W, s.H);
    watcher_->isVisible = false;
    // Needed because the rectangle is invisible and must still get touches.
    watcher_->isHitTestable = true;
    watcher_->addTouchListener([this](const eng::TouchEvent&) {
        last_ = nowSeconds();
        return false;  // the touch goes on below
    });
    // Started before the time shortening is installed: it keeps its full 3 s.
    timer_ = app_.engine().timers().after(kCheckInterval, [this](const eng::TimerEvent&) { check(); }, 0);
}

void IdleTimeInterstitial::check() {
    // Reaching the limit is not enough: with 60, a quiet of 60 s passes and one of 61 s asks.
    if (off_ || nowSeconds() - last_ <= app_.settings.IDLE_INTER_STITIAL) return;
    AdOption o;
    o.values = {{"popupImage", app_.settings.ImgDir + kPicture}};
    if (app_.modu.resetPageNum) app_.modu.resetPageNum();
    ads_.show("interstitial", o);
    // Starts the count again, or the next check 3 s later would ask once more.
    last_ = nowSeconds();
}

void IdleTimeInterstitial::toEnable() {
    off_ = false;
    // Time spent switched off must not count as idle.
    last_ = nowSeconds();
}

} // namespace game
