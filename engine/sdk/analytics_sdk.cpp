/*
 * Counts starts and keeps events in memory; a zero-delay timer carries the init report, so the
 * listener hears it after init has returned.
 */
#include "engine/sdk/analytics_sdk.h"

namespace eng {

AnalyticsSdk::~AnalyticsSdk() { timers_.cancel(initReport_); }

void AnalyticsSdk::init(const nlohmann::ordered_json& options, Listener listener) {
    options_ = options;
    ++starts_;
    if (!listener) return;
    initReport_ = timers_.after(0, [listener](const TimerEvent&) {
        listener({{"phase", "init"}, {"provider", "simulated-analytics"}});
    });
}

// Events are taken as soon as init has run, even before its report; earlier ones are dropped, not
// queued.
bool AnalyticsSdk::logEvent(const std::string& name, std::optional<std::map<std::string, std::string>> params) {
    if (starts_ == 0) return false;
    events_.push_back({name, std::move(params)});
    return true;
}

} // namespace eng
