/*
 * Puts a provider-style interface on SimulatedAdNetwork: init, the availability query and show are
 * each recorded first, and show handles a missing ad itself instead of calling play.
 */
#include "engine/sdk/vungle_sdk.h"

namespace eng {

VungleSdk::VungleSdk(Timers& timers) : SimulatedAdNetwork("vungle", timers) {
    names_ = {"init", "cachedAdAvailable", "adStart", "adStart", "adStart", "adView", "adEnd"};
}

void VungleSdk::init(const std::string& provider, const std::string& appId, Listener listener) {
    record("init " + provider);
    provider_ = provider;
    start(appId, std::move(listener), kIncentivized);
}

bool VungleSdk::isAdAvailable() {
    record("isAdAvailable");
    return loaded(kIncentivized);
}

void VungleSdk::show(const std::string& adType) {
    record("show " + adType);
    // Without a cached ad the library reports a failed ad start.
    if (!loaded(adType)) {
        // When the simulated behaviour does not answer, the failed show ends here without any
        // report.
        if (behaviour().answers) deliver(report(AdReportKind::Failed, names_.showFailed, adType, true), 0);
        return;
    }
    play(adType);
}

} // namespace eng
