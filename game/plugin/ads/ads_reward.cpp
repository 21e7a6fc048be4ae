// The ad layer's reward-video steps: the status probe, the cancel window, the outside
// connection check, the weighted choice, the fallback chain over "rewardedVideo2", "…3", the
// answer wait, the not-finished watch and the failure reports.
#include "engine/core/error_route.h"
#include "game/app.h"
#include "game/plugin/ads/ads.h"

namespace game {

namespace {
const char* kConnectionTitle = "視聴失敗";
const char* kConnectionMessage = "通信環境がよくありません。電波を確認のうえ、再度お試しください。";
} // namespace

bool Ads::isIOS() const { return ctx_.app.platform().info().platform == "ios"; }

void Ads::restoreVolume() {
    // Undoes the mute of onDisplayed, which touches the volume on iOS only; the level goes to 1,
    // whatever it was before.
    if (isIOS()) ctx_.app.platform().audio().setVolume(1);
}

void Ads::connectionAlert() {
    // The id is kept so that a later reward or the end of the chain can take this alert down.
    errorAlert_ = ctx_.app.platform().native().alerts().show(kConnectionTitle, kConnectionMessage, {"OK"});
}

void Ads::dismissErrorAlert() {
    if (errorAlert_) ctx_.app.platform().native().alerts().cancel(*errorAlert_);
    errorAlert_.reset();
}

void Ads::closeCancelWindow() {
    is_canceled_ = false;
    timers_.cancel(cancelTimer_);
}

void Ads::cancel(const std::string& slot) {
    // A second call while the window is open does not extend it; the first timer keeps running.
    if (slot != "rewardedVideo" || is_canceled_) return;
    is_canceled_ = true;
    cancelTimer_ = timers_.after(kCancelWindowMs, [this](const eng::TimerEvent&) { is_canceled_ = false; });
}

// Rates add up in list order and the first running sum that reaches the draw wins. With rates 30
// and 50, draws 1 to 30 take the first entry, 31 to 80 the second, and 81 to 100 fall through to
// the last entry without a rate, or to "" if there is none.
std::string Ads::selectVideo(int draw) const {
    int sum = 0;
    std::string choice;
    for (const auto& entry : video_list_) {
        std::string svc = entry.value("service", "");
        if (entry.contains("rate") && entry["rate"].is_number()) {
            sum += entry["rate"].get<int>();
            if (draw <= sum) return svc;
        } else {
            choice = svc;
        }
    }
    return choice;
}

std::string Ads::selectVideo() { return selectVideo(app().random.between(1, 100)); }

// ---- a request of "rewardedVideo" ----------------------------------------------------------

void Ads::requestRewardedVideo(const AdOption& option) {
    auto& http = ctx_.app.http();
    // The request needs a callback before its timer exists, so both share this handle, which is
    // filled in below.
    auto timeout = std::make_shared<eng::TimerHandle>();
    probe_ = http.request(ctx_.app.settings.serverAddress + "zarto/status.html", "GET", {},
                          [this, option, timeout](const eng::NetworkEvent& e) {
                              timers_.cancel(*timeout);
                              probeAnswered(option, e);
                          });
    // The timer holds its own copy of the handle, so it cancels the probe it was started for even
    // if probe_ has since been replaced.
    eng::HttpHandle probe = probe_;
    *timeout = timers_.after(kProbeTimeoutMs, [this, probe](const eng::TimerEvent&) {
        // An unanswered probe counts as no connection.
        if (!ctx_.app.http().cancel(probe)) return;
        ctx_.hideModal();
        connectionAlert();
    });
    probeTimeout_ = *timeout;
}

void Ads::probeAnswered(const AdOption& option, const eng::NetworkEvent& e) {
    // Only the status page itself counts as a reachable server.
    if (e.isError || e.status != 200) {
        ctx_.hideModal();
        connectionAlert();
        return;
    }
    // The cancel window is still open, so the request ends with a notice; the flag stays set for
    // the rest of the window.
    if (is_canceled_) {
        ctx_.app.platform().native().alerts().show("広告", "少し時間をおいてお試しください。", {"OK"});
        ctx_.hideModal();
        return;
    }
    showNext("rewardedVideo", option);
}

void Ads::armOutsideCheck() {
    // One check at a time: the flag covers both the delay and the request that follows it.
    if (checkArmed_) return;
    checkArmed_ = true;
    checkTimer_ = timers_.after(kOutsideCheckMs, [this](const eng::TimerEvent&) {
        std::string url = ctx_.app.settings.sdk.outsideCheckUrl;
        if (url.empty()) url = ctx_.app.settings.serverAddress + "zarto/status.html";
        checkRequest_ = ctx_.app.http().request(url, "GET", {}, [this](const eng::NetworkEvent& e) {
            checkRequest_ = {};
            if (!e.isError) return;  // stays armed until the request ends
            ctx_.hideModal();
            checkArmed_ = false;
            connectionAlert();
        });
    });
}

void Ads::disarmOutsideCheck() {
    // Either stage may be pending, the delay or the request, so both are cancelled before the flag
    // is cleared.
    timers_.cancel(checkTimer_);
    ctx_.app.http().cancel(checkRequest_);
    checkRequest_ = {};
    checkArmed_ = false;
}

void Ads::startResponseWait() {
    // One wait at a time: an older one would fail a later request's slot.
    timers_.cancel(responseWaitTimer_);
    responseWaitTimer_ = timers_.after(kResponseWaitMs, [this](const eng::TimerEvent&) {
        responseWaitTimer_ = {};
        // Silence is turned into the same kind of event as a reported failure, so it takes the
        // same handler.
        eventHandler(eng::Event("reward-failed", {{"name", "reward-failed"}, {"type", "rewardedVideo"}}));
    });
}

bool Ads::rewardSteps(const std::string& slot) {
    // The wait starts ahead of the early exits, so a request that stops below still produces a
    // failure event after 3000 ms unless the wait is ended first.
    startResponseWait();
    if (slot != "rewardedVideo") return true;  // a fallback slot keeps the choice and the watch
    if (reward_counter_ != 1) return false;    // a chain is running
    std::string chosen = selectVideo();
    if (chosen.empty()) {
        // Nothing was chosen, so the service left by an earlier choice must not be used again.
        service_.erase("rewardedVideo");
        return false;
    }
    service_["rewardedVideo"] = chosen;
    // The "watch_try" status marks an open attempt; notServedReward reports only while it is set.
    video_status_ = {{"status", "watch_try"}, {"provider", chosen}};
    timers_.cancel(videoTimer_);
    videoTimer_ = timers_.after(kVideoTimerMs, [this](const eng::TimerEvent&) { notServedReward(); });
    return true;
}

std::string Ads::chainSlot() const {
    // Counter 1 gives "rewardedVideo", counter 2 gives "rewardedVideo2"; the first slot carries no
    // number.
    return reward_counter_ == 1 ? std::string("rewardedVideo") : "rewardedVideo" + std::to_string(reward_counter_);
}

// ---- outcomes ------------------------------------------------------------------------------

void Ads::onRewardFailed(const eng::Event& e) {
    if (is_canceled_) {
        // The caller gave up waiting: the failure is swallowed.
        reward_counter_ = 1;
        closeCancelWindow();
        restoreVolume();
        return;
    }
    // A first failure moves the counter from 1 to 2 and tries "rewardedVideo2". The chain stops at
    // the first slot without a service, so a gap in the numbering hides the slots after it.
    ++reward_counter_;
    std::string next = chainSlot();
    restoreVolume();
    if (!service(next).empty()) {
        show(next);
        return;
    }
    chainExhausted(e);
}

void Ads::chainExhausted(const eng::Event& e) {
    disarmOutsideCheck();
    dismissErrorAlert();
    ctx_.hideModal();
    // A language without an entry, or an entry that is not an object, becomes an empty object,
    // because value() throws on other JSON types; the alert then has empty texts and an "OK"
    // button.
    eng::Json entry = alerts_.contains(language_) ? alerts_[language_] : eng::Json::object();
    if (!entry.is_object()) entry = eng::Json::object();
    ctx_.app.platform().native().alerts().show(entry.value("title", ""), entry.value("message", ""),
                                               {entry.value("label", "OK")});
    // Reset before the dispatch, since rewardSteps refuses "rewardedVideo" while the counter is
    // not 1. Listeners hear a failure from here only once the fallbacks have run out.
    reward_counter_ = 1;
    dispatchEvent(e);
    video_status_["provider"] = "all";
    postErroReport("all", eng::Json{{"type", "not loading"}, {"message", "Ads were not loading"}}.dump());
}

void Ads::onReward(const eng::Event& e) {
    closeCancelWindow();
    disarmOutsideCheck();
    dismissErrorAlert();
    reward_counter_ = 1;
    // Stopping the timer and emptying the status ends the watch, so a rewarded video is not
    // reported as unfinished.
    timers_.cancel(videoTimer_);
    video_status_ = eng::Json::object();
    restoreVolume();
    dispatchEvent(e);
}

void Ads::onDisplayed() {
    // iOS is muted at once; elsewhere only the flag is set that lets the sound follow suspend and
    // resume.
    if (isIOS()) ctx_.app.platform().audio().setVolume(0);
    else watchSuspend_ = true;
}

void Ads::endResponseWait() {
    timers_.cancel(responseWaitTimer_);
    responseWaitTimer_ = {};
}

void Ads::onVideoClosed() {
    // The video timer is left running, so a video closed without a reward can still be reported as
    // not finished.
    endResponseWait();
    disarmOutsideCheck();
    ctx_.hideModal();
    restoreVolume();
    watchSuspend_ = false;
}

void Ads::notServedReward() {
    if (video_status_.value("status", "") != "watch_try") return;
    std::string provider = video_status_.value("provider", "all");
    // The two providers can differ: the outer one is the service first chosen, the one in the
    // report is the service of the slot the chain has reached, such as "rewardedVideo2" at counter
    // 2.
    eng::Json report = {{"type", "not finished"}, {"message", "The video did not end"}, {"provider", service(chainSlot())}};
    postErroReport(provider, report.dump());
}

void Ads::postErroReport(const std::string& provider, const std::string& eventJson) {
    auto& app = ctx_.app;
    eng::Json fields = {{"appName", app.settings.projectName},
                        {"version", app.settings.appVer},
                        {"os", app.platform().info().platformName},
                        {"provider", provider.empty() ? "all" : provider},
                        {"eventJson", eventJson}};
    ctx_.post(app.settings.serverAddress + "zarto/ads/error_reports.php", fields,
              [this](const eng::NetworkEvent& e) {
                  // The answer is read and not used; a broken one is only logged.
                  if (eng::Json::parse(e.response, nullptr, false).is_discarded()) ctx_.log("error report answer is not JSON");
              },
              [] {});
    // Runs as soon as the post is handed over, without waiting for its answer, so the same attempt
    // is not reported again by the timer.
    timers_.cancel(videoTimer_);
    video_status_ = eng::Json::object();
}

} // namespace game
