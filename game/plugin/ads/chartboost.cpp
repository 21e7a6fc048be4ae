/*
 * Maps the game's slots to Chartboost locations and turns the SDK's reports into ad events. init
 * clears ready_ and the Started report sets it; until then prepare keeps re-arming a timer, and
 * show raises a failure, or a reward for a reward slot in the simulator. show leaves the slot in
 * showing_, from which onReport tells whether a later Failed or Displayed report belongs to a
 * reward slot.
 */
#include "game/plugin/ads/chartboost.h"

#include "game/app.h"

namespace game {

using eng::AdReportKind;

// The retry callback holds this, so the timer must not outlive the adapter.
ChartboostAdapter::~ChartboostAdapter() { ctx_.app.engine().timers().cancel(retry_); }

std::string ChartboostAdapter::location(const std::string& slot) {
    if (checkRewardVideo(slot)) return "rewardedVideo";
    if (slot == "wall") return "moreApps";
    return slot;
}

bool ChartboostAdapter::accepts(const std::string& slot) const {
    return slot == "interstitial" || slot == "wall" || checkRewardVideo(slot);
}

void ChartboostAdapter::init(const eng::Json& option) {
    const auto& keys = ctx_.app.settings.sdk;
    std::string id = identifier(option, "chartboost_appID", keys.chartboostAppId, "");
    std::string signature = identifier(option, "chartboost_appSignature", keys.chartboostAppSignature, "");
    if (!startsWith({id, signature})) return;
    // Cleared before the SDK call, so a start reported from inside init is not wiped out.
    ready_ = false;
    sdk_.init(id, signature, true, [this](const eng::AdReport& r) { onReport(r); });
    initialized_ = true;
}

void ChartboostAdapter::prepare(const std::string& slot, const AdOption& option) {
    check(slot);
    if (option.onPrepared) prepared_ = option.onPrepared;
    if (ready_) {
        sdk_.cache(location(slot));
        return;
    }
    auto& timers = ctx_.app.engine().timers();
    // One handle serves the whole adapter: a new prepare replaces the waiting one instead of
    // starting a second chain of retries.
    timers.cancel(retry_);
    // The retry passes empty options, which leave prepared_ alone, so the stored callback survives
    // the wait.
    retry_ = timers.after(1000, [this, slot](const eng::TimerEvent&) { prepare(slot, {}); });
}

void ChartboostAdapter::show(const std::string& slot, const AdOption&) {
    check(slot);
    isShow_ = true;
    showing_ = slot;
    if (ready_ && sdk_.isLoaded(location(slot))) {
        sdk_.show(location(slot));
        return;
    }
    isShow_ = false;
    bool reward = checkRewardVideo(slot);
    if (simulator() && !ready_ && reward) raise("reward", notLoaded());
    // Only a reward slot's failure moves the reward chain on.
    else raise(reward ? "reward-failed" : "failed", notLoaded());
}

void ChartboostAdapter::remove(const std::string&, const AdOption&) { sdk_.hide(); }

void ChartboostAdapter::onReport(const eng::AdReport& r) {
    raiseErrorOf(r);
    switch (r.kind) {
    case AdReportKind::Started:
        ready_ = true;
        sdk_.cache("rewardedVideo");
        raise(r.response, r);
        break;
    case AdReportKind::Loaded:
        // The member is emptied before the call, because the callback may prepare again and store
        // a new one, which a later clearing would drop.
        if (auto once = std::move(prepared_)) {
            prepared_ = nullptr;
            once();
        }
        raise(r.response, r);
        break;
    case AdReportKind::Failed:
        raiseFailure(r, checkRewardVideo(showing_) ? "reward-failed" : r.response);
        break;
    case AdReportKind::Displayed:
        if (checkRewardVideo(showing_)) ctx_.videoShowing();
        raise(r.response, r);
        break;
    case AdReportKind::Completed:
        isShow_ = false;
        raise("reward", r);
        break;
    case AdReportKind::Closed:
        raise("closed", r);
        break;
    default:
        raise(r.response, r);
    }
}

} // namespace game
