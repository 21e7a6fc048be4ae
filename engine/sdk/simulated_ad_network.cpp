#include "engine/sdk/simulated_ad_network.h"

#include <algorithm>

namespace eng {

SimulatedAdNetwork::SimulatedAdNetwork(std::string name, Timers& timers) : name_(std::move(name)), timers_(timers) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    *alive_ = false;
    for (auto h : pending_) timers_.cancel(h);
}

void SimulatedAdNetwork::setBehaviour(const AdBehaviour& b) {
    behaviour_ = b;
    if (b.outcome == AdOutcome::NoFill) loaded_.clear();
}

int SimulatedAdNetwork::callCount(const std::string& prefix) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

AdReport SimulatedAdNetwork::report(AdReportKind kind, const std::string& response, const std::string& adType,
                                    bool isError) const {
    AdReport r;
    r.kind = kind;
    r.response = response;
    r.adType = adType;
    r.isError = isError;
    if (isError) r.errorMessage = name_ + ": " + response;
    return r;
}

void SimulatedAdNetwork::deliver(AdReport r, double delayMs) { deliverInOrder({std::move(r)}, delayMs); }

// Reports due at the same moment go out from one timer: timers due in one frame fire in no
// fixed order, and a network's reports keep theirs.
void SimulatedAdNetwork::deliverInOrder(std::vector<AdReport> reports, double delayMs) {
    std::weak_ptr<bool> alive = alive_;
    auto handle = timers_.after(std::max(0.0, delayMs), [this, alive, reports](const TimerEvent& e) {
        if (alive.expired()) return;
        std::erase(pending_, e.source);
        for (const auto& r : reports) {
            if (alive.expired()) return;
            if (r.kind == AdReportKind::Loaded) {
                loading_.erase(r.adType);
                loaded_.insert(r.adType);
            }
            if (listener_) listener_(r);
        }
    });
    pending_.push_back(handle);
}

void SimulatedAdNetwork::inject(AdReport r, double delayMs) { deliver(std::move(r), delayMs); }

void SimulatedAdNetwork::start(std::string appId, Listener listener, const std::string& autoLoad) {
    appId_ = std::move(appId);
    listener_ = std::move(listener);
    started_ = true;
    deliver(report(AdReportKind::Started, names_.started, ""), behaviour_.startMs);
    if (!autoLoad.empty()) {
        recache_.insert(autoLoad);
        // The network's own cache fills after the start; no fill stays silent.
        if (behaviour_.outcome != AdOutcome::NoFill)
            deliver(report(AdReportKind::Loaded, names_.loaded, autoLoad), behaviour_.startMs + behaviour_.loadMs);
    }
}

void SimulatedAdNetwork::requestLoad(const std::string& adType, bool reportFailure) {
    if (behaviour_.outcome == AdOutcome::NoFill) {
        if (reportFailure) deliver(report(AdReportKind::Failed, names_.loadFailed, adType, true), behaviour_.loadMs);
        return;
    }
    // An ad of this kind on its way or already in the cache: nothing more to load.
    if (loading_.count(adType) || loaded_.count(adType)) return;
    loading_.insert(adType);
    deliver(report(AdReportKind::Loaded, names_.loaded, adType), behaviour_.loadMs);
}

void SimulatedAdNetwork::play(const std::string& adType) {
    loaded_.erase(adType);  // an ad is shown once
    if (!behaviour_.answers) return;
    // A network that caches by itself has its next ad of the kind once this show has ended.
    const bool recaches = (recacheAll_ || recache_.count(adType)) && behaviour_.outcome != AdOutcome::NoFill;
    auto endThen = [&](std::vector<AdReport> end, double atMs) {
        if (recaches) {
            loading_.insert(adType);
            AdReport next = report(AdReportKind::Loaded, names_.loaded, adType);
            if (behaviour_.loadMs <= 0) end.push_back(std::move(next));
            else deliver(std::move(next), atMs + behaviour_.loadMs);
        }
        deliverInOrder(std::move(end), atMs);
    };
    if (behaviour_.outcome == AdOutcome::Close) {
        deliver(report(AdReportKind::Displayed, names_.displayed, adType), 0);
        endThen({report(AdReportKind::Closed, names_.closed, adType)}, behaviour_.playMs / 2);
        return;
    }
    if (behaviour_.outcome != AdOutcome::Reward) {
        endThen({report(AdReportKind::Failed, names_.showFailed, adType, true)}, 0);
        return;
    }
    deliver(report(AdReportKind::Displayed, names_.displayed, adType), 0);
    endThen({report(AdReportKind::Completed, names_.completed, adType), report(AdReportKind::Closed, names_.closed, adType)},
            behaviour_.playMs);
}

} // namespace eng
