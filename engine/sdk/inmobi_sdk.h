// Simulated InMobi SDK, with its two faces: on Android banners set up and shown one at a time
// and native ads by placement that report "shown" and "hidden" to a native listener; on other
// platforms placements loaded with a size and refresh settings, reporting the start and each
// placement loaded. Reports come from engine timers, never inside the call.
#pragma once
#include "engine/anim/timers.h"
#include "engine/sdk/ad_report.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

// A report of a native ad: "shown" (with the ad's texts and a click) or "hidden".
struct InmobiNativeReport {
    std::string phase;
    std::string placementID;
    nlohmann::ordered_json ad = nlohmann::ordered_json::object();  // title, icon, buttonText
    std::function<void()> click;
};

// A report of the other platforms' face: "init", "loaded" or "failed".
struct InmobiReport {
    std::string phase;
    std::string placementID;
    nlohmann::ordered_json toJson() const { return {{"phase", phase}, {"placementID", placementID}}; }
};

// The Android calls, which the plug-in and the adapter's test substitute both offer.
class InmobiAndroidApi {
public:
    using NativeListener = std::function<void(const InmobiNativeReport&)>;
    virtual ~InmobiAndroidApi() = default;
    virtual void init(const std::string& accountId, double width, double height) = 0;
    virtual void setBanner(const std::string& placementID, double width, double height) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void setNative(const std::string& placementID, double top, double left, double width,
                           NativeListener listener) = 0;
    virtual bool isNativeLoaded(const std::string& placementID) const = 0;
    virtual void showNative(const std::string& placementID, double top, double left, double width) = 0;
    virtual void hideNative(const std::string& placementID) = 0;
};

class InmobiSdk : public InmobiAndroidApi {
public:
    using Listener = std::function<void(const InmobiReport&)>;

    explicit InmobiSdk(Timers& timers) : timers_(timers) {}
    ~InmobiSdk() override;
    InmobiSdk(const InmobiSdk&) = delete;
    InmobiSdk& operator=(const InmobiSdk&) = delete;

    // false: the plug-in is missing (the adapter then takes its substitute).
    bool available = true;
    AdBehaviour& behaviour() { return behaviour_; }
    const std::vector<std::string>& calls() const { return calls_; }
    int callCount(const std::string& prefix) const;

    // Android.
    void init(const std::string& accountId, double width, double height) override;
    void setBanner(const std::string& placementID, double width, double height) override;
    void showBanner() override;
    void hideBanner() override;
    void setNative(const std::string& placementID, double top, double left, double width,
                   NativeListener listener) override;
    bool isNativeLoaded(const std::string& placementID) const override { return nativeLoaded_.count(placementID) != 0; }
    void showNative(const std::string& placementID, double top, double left, double width) override;
    void hideNative(const std::string& placementID) override;

    // Other platforms.
    void init(const std::string& accountId, Listener listener);
    void load(const std::string& adUnitType, const std::string& placementID, const nlohmann::ordered_json& options);
    bool isLoaded(const std::string& placementID) const { return loaded_.count(placementID) != 0; }
    void show(const std::string& placementID, const std::string& align);
    void hide(const std::string& placementID);

    const std::set<std::string>& visible() const { return visible_; }
    bool bannerVisible() const { return bannerVisible_; }

private:
    void later(double ms, std::function<void()> fn);
    void record(std::string call) { calls_.push_back(std::move(call)); }

    Timers& timers_;
    AdBehaviour behaviour_;
    Listener listener_;
    NativeListener native_;
    std::vector<std::string> calls_;
    std::set<std::string> loaded_, nativeLoaded_, visible_;
    bool bannerVisible_ = false;
    std::vector<TimerHandle> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace eng
