/*
 * Plays the network's prepared video on request and turns each SDK report into an event for the ad
 * layer.
 */
#include "game/plugin/ads/adfully.h"

#include "game/app.h"

namespace game {

using eng::AdReportKind;

void AdfullyAdapter::init(const eng::Json& option) {
    // On the simulator the SDK is never started, and show answers with a reward at once.
    if (simulator()) {
        initialized_ = true;
        return;
    }
    std::string id = identifier(option, "adfullyAdsId", "", "");
    if (!startsWith(id)) return;
    initialized_ = true;
    sdk_.init(id, [this](const eng::AdReport& r) { onReport(r); });
}

void AdfullyAdapter::show(const std::string&, const AdOption&) {
    if (simulator()) {
        raise("reward", eng::Json::object());
        return;
    }
    if (sdk_.isVideoPrepared()) sdk_.playVideo();
    else raise("reward-failed", notLoaded());
}

void AdfullyAdapter::onReport(const eng::AdReport& r) {
    switch (r.kind) {
    case AdReportKind::Failed: raise("reward-failed", r); break;
    case AdReportKind::Displayed: raise("displayed", r); break;
    case AdReportKind::Completed: raise("reward", r); break;
    case AdReportKind::Closed:
        // The layer hears of the closing through this hook, because its handler passes
        // "unknown-event" on without acting.
        ctx_.videoClosed();
        raise("unknown-event", r);
        break;
    default: raise("unknown-event", r);
    }
}

} // namespace game
