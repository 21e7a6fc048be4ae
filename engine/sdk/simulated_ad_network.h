// The common part of every simulated ad network: a start, an inventory of loaded ads, shows
// that play out on the virtual clock, and a record of every call the app made. Reports reach
// the network's listener from engine timers, never inside the call that caused them.
// Each network in this folder wraps it with exactly the calls its adapter makes.
#pragma once
#include "engine/anim/timers.h"
#include "engine/sdk/ad_report.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

class SimulatedAdNetwork {
public:
    using Listener = std::function<void(const AdReport&)>;

    SimulatedAdNetwork(std::string name, Timers& timers);
    virtual ~SimulatedAdNetwork();
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    const std::string& name() const { return name_; }
    // Takes effect at once: a network with no fill loses the ads it had loaded.
    void setBehaviour(const AdBehaviour& b);
    AdBehaviour& behaviour() { return behaviour_; }

    // Every call the app made, in order ("init sdk-key", "load REWARD", "show REWARD").
    const std::vector<std::string>& calls() const { return calls_; }
    int callCount(const std::string& prefix) const;
    bool started() const { return started_; }
    const std::string& appId() const { return appId_; }

    // Delivers an arbitrary report to the listener on the next frame (tests script odd cases).
    void inject(AdReport report, double delayMs = 0);

protected:
    struct Names {
        std::string started, loaded, loadFailed, showFailed, displayed, completed, closed;
    };
    void record(std::string call) { calls_.push_back(std::move(call)); }
    // Starts the network; autoLoad names an ad kind the network caches by itself after its start
    // and again after each show of it.
    void start(std::string appId, Listener listener, const std::string& autoLoad = "");
    // From now on every kind shown is cached again once its show ends (an SDK's auto-cache).
    void cacheAfterEveryShow() { recacheAll_ = true; }
    // Asks for an ad of a kind; it arrives after loadMs unless the network has no fill.
    void requestLoad(const std::string& adType, bool reportFailure = true);
    bool loaded(const std::string& adType) const { return loaded_.count(adType) != 0; }
    // Plays a loaded ad: displayed, then completed and closed, or a failed show.
    void play(const std::string& adType);
    void deliver(AdReport report, double delayMs);
    void deliverInOrder(std::vector<AdReport> reports, double delayMs);
    AdReport report(AdReportKind kind, const std::string& response, const std::string& adType,
                    bool isError = false) const;

    Names names_;

private:
    std::string name_;
    Timers& timers_;
    AdBehaviour behaviour_;
    Listener listener_;
    std::string appId_;
    bool started_ = false;
    std::set<std::string> loaded_;
    std::set<std::string> loading_;
    std::set<std::string> recache_;  // kinds the network caches again by itself after a show
    bool recacheAll_ = false;
    std::vector<std::string> calls_;
    std::vector<TimerHandle> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace eng
