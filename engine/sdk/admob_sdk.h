// Simulated AdMob SDK and its maker's banner extension. The SDK is started with an app id and a
// test-mode flag, loads an ad type for a unit id, tells whether a type is loaded, shows it at a
// vertical position and hides it; the extension loads, shows and hides medium-rectangle banners
// by unit id. Both report to one listener from engine timers: the start, "loaded" with a JSON
// text naming the unit, "reward" and "closed" (the latter naming the unit too), failures.
#pragma once
#include "engine/anim/timers.h"
#include "engine/sdk/ad_report.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

// One report of the SDK or the extension.
struct AdmobReport {
    std::string phase;     // "init", "loaded", "displayed", "reward", "closed", "failed"
    std::string response;  // the SDK's own name for it
    std::string data;      // JSON text {"adUnitId": ...} for "loaded" and "closed"
    std::string adType;

    nlohmann::ordered_json toJson() const;
};

// Shared by the SDK and the extension: timed reports and a record of calls.
class AdmobReporter {
public:
    using Listener = std::function<void(const AdmobReport&)>;

    explicit AdmobReporter(Timers& timers) : timers_(timers) {}
    ~AdmobReporter();
    AdmobReporter(const AdmobReporter&) = delete;
    AdmobReporter& operator=(const AdmobReporter&) = delete;

    AdBehaviour& behaviour() { return behaviour_; }
    const std::vector<std::string>& calls() const { return calls_; }
    int callCount(const std::string& prefix) const;
    // Delivers any report on a later frame (tests script odd cases).
    void inject(AdmobReport report, double delayMs = 0) { deliver(std::move(report), delayMs); }

protected:
    void record(std::string call) { calls_.push_back(std::move(call)); }
    void deliver(AdmobReport report, double delayMs, std::function<void()> before = {});
    static std::string unitText(const std::string& unitId);

    Listener listener_;
    AdBehaviour behaviour_;

private:
    Timers& timers_;
    std::vector<std::string> calls_;
    std::vector<TimerHandle> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AdmobSdk : public AdmobReporter {
public:
    using AdmobReporter::AdmobReporter;

    void init(Listener listener, const nlohmann::ordered_json& options);
    void load(const std::string& adType, const std::string& adUnitId);
    bool isLoaded(const std::string& adType) const { return loaded_.count(adType) != 0; }
    void show(const std::string& adType, const nlohmann::ordered_json& options);
    void hide(const std::string& adType);

    bool started() const { return started_; }
    const nlohmann::ordered_json& options() const { return options_; }
    // The ad types on screen now.
    std::set<std::string> shown() const { return shown_; }

private:
    bool started_ = false;
    nlohmann::ordered_json options_;
    std::map<std::string, std::string> units_;  // ad type -> unit id of its last load
    std::set<std::string> loaded_, shown_;
};

class AdmobBannerExtension : public AdmobReporter {
public:
    using AdmobReporter::AdmobReporter;

    // false: the module is missing and the adapter must do without it.
    bool available = true;

    void init(Listener listener, const nlohmann::ordered_json& options);
    void loadBanner(const std::string& unitId);
    void showBanner(const std::string& unitId, const std::optional<nlohmann::ordered_json>& position);
    void hideBanner(const std::string& unitId);

    const std::set<std::string>& visible() const { return visible_; }

private:
    std::set<std::string> loaded_, visible_;
};

} // namespace eng
