#include "game/views/resume_interstitial.h"

#include "game/app.h"
#include "game/shell/pausable.h"
#include "game/plugin/ads/ads.h"

namespace game {

ResumeInterstitial::ResumeInterstitial(App& app, Ads& ads) : app_(app), ads_(ads) {
    systemListener_ = app.engine().input().addSystemListener([this](const eng::SystemEvent& e) {
        if (e.type == "applicationSuspend") suspendedAt_ = nowSeconds();
        if (e.type == "applicationResume") resumed();
    });
    adsListener_ = ads_.addEventListener([this](const eng::Event& e) {
        if (e.name == "ads-link") toDisable();
        if (e.name == "interstitial" && e["phase"] == "showed") interstitialShown();
        if (e.name == "interstitial" && e["phase"] == "closed" && paused_) closed(paused_);
    });
}

ResumeInterstitial::~ResumeInterstitial() {
    app_.engine().timers().cancel(awaitTimer_);
    app_.engine().input().removeSystemListener(systemListener_);
    ads_.removeEventListener(adsListener_);
}

std::int64_t ResumeInterstitial::nowSeconds() const { return app_.engine().wallNow() / eng::kMicrosPerSecond; }

void ResumeInterstitial::resumed() {
    if (!suspendedAt_ || off_) return;
    if (nowSeconds() - *suspendedAt_ <= app_.settings.RESUME_INTER_STITIAL) return;
    const std::uint64_t request = ++requests_;
    awaitingShow_ = request;
    AdOption o;
    o.values = {{"popupImage", app_.settings.ImgDir + kPicture}};
    o.onClose = [this, request] { closed(request); };
    if (app_.modu.resetPageNum) app_.modu.resetPageNum();
    ads_.show("interstitial", o);
    if (awaitingShow_ != request) return;  // shown inside the call
    // Not shown. Before the configuration the layer tries the show again for a while; after
    // that, whatever shows later is somebody else's interstitial and pauses nothing.
    if (ads_.isInitialized()) {
        awaitingShow_ = 0;
        return;
    }
    app_.engine().timers().cancel(awaitTimer_);
    awaitTimer_ = app_.engine().timers().after(Ads::kShowCalls * Ads::kShowRetryMs + 50, [this, request](const eng::TimerEvent&) {
        if (awaitingShow_ == request) awaitingShow_ = 0;
    });
}

// The scene pauses only for an interstitial that is really up.
void ResumeInterstitial::interstitialShown() {
    if (!awaitingShow_) return;
    paused_ = awaitingShow_;
    awaitingShow_ = 0;
    pauseAnimation(app_.composer().currentScene());
}

// The frame's close button and the adapter's own close both call this: resume once.
void ResumeInterstitial::closed(std::uint64_t request) {
    if (request == awaitingShow_) awaitingShow_ = 0;
    if (request != paused_) return;
    paused_ = 0;
    resumeAnimation(app_.composer().currentScene());
}

} // namespace game
