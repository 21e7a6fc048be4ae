/*
 * Records each init, cache, show and hide, and passes the first three on to the shared network
 * base, with the location serving as the ad type.
 */
#include "engine/sdk/chartboost_sdk.h"

namespace eng {

ChartboostSdk::ChartboostSdk(Timers& timers) : SimulatedAdNetwork("chartboost", timers) {
    names_ = {"init", "cached", "failed", "failed", "willDisplay", "reward", "closed"};
}

void ChartboostSdk::init(const std::string& appId, const std::string& appSignature, bool autoCache,
                         Listener listener) {
    record(autoCache ? "init autoCache" : "init");
    signature_ = appSignature;
    // Auto-cache refills a location only after a show of it; the first ad still has to be
    // requested through cache.
    if (autoCache) cacheAfterEveryShow();
    start(appId, std::move(listener));
}

void ChartboostSdk::cache(const std::string& location) {
    record("cache " + location);
    requestLoad(location);
}

bool ChartboostSdk::isLoaded(const std::string& location) const { return loaded(location); }

void ChartboostSdk::show(const std::string& location) {
    record("show " + location);
    play(location);
}

void ChartboostSdk::hide() { record("hide"); }

} // namespace eng
