/*
 * Runs reward slots on a single Unity Ads placement. init resolves the game id, starts the SDK
 * with onReport as its listener and marks the adapter started. show plays the placement if it is
 * loaded, and onReport turns the SDK's reports into events and ends the show.
 */
#include "game/plugin/ads/unity_ads.h"

#include "game/app.h"

namespace game {

using eng::AdReportKind;

void UnityAdsAdapter::init(const eng::Json& option) {
    std::string id = identifier(option, "unityads_appID", ctx_.app.settings.sdk.unityadsGameId,
                                "ERROR : unityads_appIDのIDを設定してください");
    // The same id again stops here, so the SDK is not started twice; another id starts it anew.
    if (!startsWith(id)) return;
    sdk_.init(id, [this](const eng::AdReport& r) { onReport(r); });
    initialized_ = true;
}

void UnityAdsAdapter::prepare(const std::string& slot, const AdOption&) { check(slot); }

void UnityAdsAdapter::show(const std::string& slot, const AdOption&) {
    check(slot);
    showIfLoaded(sdk_.isLoaded(eng::UnityAdsSdk::kPlacement), [this] { sdk_.show(eng::UnityAdsSdk::kPlacement); });
}

void UnityAdsAdapter::remove(const std::string&, const AdOption&) { isShow_ = false; }

void UnityAdsAdapter::onReport(const eng::AdReport& r) {
    raiseErrorOf(r);
    switch (r.kind) {
    case AdReportKind::Failed:
        // Unity Ads takes the overlay down on any failure, not only on a show's.
        if (!isShow_) ctx_.hideModal();
        raiseFailure(r, "reward-failed");
        break;
    case AdReportKind::Displayed:
        // From here on a failure counts as outside a show and goes out under the report's own
        // name.
        isShow_ = false;
        raise("displayed", r);
        break;
    case AdReportKind::Completed:
        isShow_ = false;
        raise(r.isError ? r.response : "reward", r);
        break;
    case AdReportKind::Closed:
        isShow_ = false;
        ctx_.videoClosed();
        raise(r.response, r);
        break;
    default:
        raise(r.response, r);
    }
}

} // namespace game
