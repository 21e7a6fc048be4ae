/*
 * Keeps a rewarded video loaded and turns the SDK's reports into the game's ad events. init gives
 * the SDK a callback that feeds onReport, where the first load follows Started and the loads after
 * a video go through reload. The slot name is checked but does not reach the SDK: prepare and show
 * work on the same kRewarded ad whichever slot is asked for.
 */
#include "game/plugin/ads/applovin.h"

#include "game/app.h"

namespace game {

using eng::AdReportKind;

void AppLovinAdapter::init(const eng::Json& option) {
    std::string key = identifier(option, "applovin_appID", ctx_.app.settings.sdk.applovinSdkKey,
                                 "ERROR : applovin_appIDのIDを設定してください");
    // Set before the key check, so limitMode() follows the latest option even when startsWith
    // turns the key down.
    limitMode_ = option.is_object() && option.value("limitMode", false);
    if (!startsWith(key)) return;
    // Verbose SDK logging only where the debug print is on too.
    sdk_.init(key, ctx_.app.buildFlags.isDebug, [this](const eng::AdReport& r) { onReport(r); });
    initialized_ = true;
}

void AppLovinAdapter::prepare(const std::string& slot, const AdOption&) {
    check(slot);
    sdk_.load(eng::AppLovinSdk::kRewarded);
}

void AppLovinAdapter::show(const std::string& slot, const AdOption&) {
    check(slot);
    showIfLoaded(sdk_.isLoaded(eng::AppLovinSdk::kRewarded), [this] { sdk_.show(eng::AppLovinSdk::kRewarded); });
}

void AppLovinAdapter::remove(const std::string&, const AdOption&) { isShow_ = false; }

void AppLovinAdapter::reload() {
    if (!limitMode_) sdk_.load(eng::AppLovinSdk::kRewarded);
}

void AppLovinAdapter::onReport(const eng::AdReport& r) {
    raiseErrorOf(r);
    switch (r.kind) {
    case AdReportKind::Started:
        // This load ignores limitMode_; only reload heeds it.
        sdk_.load(eng::AppLovinSdk::kRewarded);
        raise(r.response, r);
        break;
    case AdReportKind::Failed:
        raiseFailure(r, "reward-failed");
        break;
    case AdReportKind::Displayed:
        isShow_ = false;
        raise("displayed", r);
        break;
    case AdReportKind::Completed:
        isShow_ = false;
        // A completion flagged as an error goes out under its own response, not as a reward.
        if (!r.isError) raise("reward", r);
        else raise(r.response, r);
        reload();
        break;
    case AdReportKind::Closed:
        isShow_ = false;
        ctx_.videoClosed();
        raise(r.response, r);
        reload();
        break;
    default:
        raise(r.response, r);
    }
}

} // namespace game
