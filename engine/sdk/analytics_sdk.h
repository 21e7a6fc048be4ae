// Simulated analytics service SDK: started with options (apiKey, crashReportingEnabled,
// logLevel) and a listener that hears the phase "init" with the reporting provider; it records
// every logged event with its text parameters. Nothing leaves the machine.
#pragma once
#include "engine/anim/timers.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class AnalyticsSdk {
public:
    struct LoggedEvent {
        std::string name;
        std::optional<std::map<std::string, std::string>> params;  // none: sent without parameters
    };
    using Listener = std::function<void(const nlohmann::ordered_json&)>;

    explicit AnalyticsSdk(Timers& timers) : timers_(timers) {}
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    void init(const nlohmann::ordered_json& options, Listener listener);
    // True when the event was taken (the service has been started).
    bool logEvent(const std::string& name, std::optional<std::map<std::string, std::string>> params);

    int starts() const { return starts_; }
    const nlohmann::ordered_json& options() const { return options_; }
    const std::vector<LoggedEvent>& events() const { return events_; }

private:
    Timers& timers_;
    nlohmann::ordered_json options_;
    int starts_ = 0;
    std::vector<LoggedEvent> events_;
    TimerHandle initReport_;
};

} // namespace eng
