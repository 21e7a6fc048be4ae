/*
 * Records the app's commands as text and keeps sets of loaded and visible placements, while
 * reports go out through later() on a timer. The two init overloads belong to separate paths:
 * setNative stores the native listener and fills nativeLoaded_, whereas load fills loaded_ and
 * reports to the listener given to init. Both paths share visible_.
 */
#include "engine/sdk/inmobi_sdk.h"

#include <algorithm>

namespace eng {

namespace {
// std::to_string writes six decimals, so trailing zeros go first and then a bare point: 320 passes
// from "320.000000" through "320." to "320", while 0.5 ends as "0.5".
std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
} // namespace

InmobiSdk::~InmobiSdk() {
    *alive_ = false;
    for (auto h : pending_) timers_.cancel(h);
}

int InmobiSdk::callCount(const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

void InmobiSdk::later(double ms, std::function<void()> fn) {
    std::weak_ptr<bool> alive = alive_;
    pending_.push_back(timers_.after(std::max(0.0, ms), [this, alive, fn](const TimerEvent& e) {
        // The token expires together with the object, so a late timer returns before it touches
        // any member.
        if (alive.expired()) return;
        // A fired timer leaves the list, so the destructor cancels only those still due.
        std::erase(pending_, e.source);
        fn();
    }));
}

void InmobiSdk::init(const std::string& accountId, double width, double height) {
    record("init " + accountId + " " + num(width) + "x" + num(height));
}

void InmobiSdk::setBanner(const std::string& placementID, double width, double height) {
    record("setBanner " + placementID + " " + num(width) + "x" + num(height));
}

void InmobiSdk::showBanner() {
    record("showBanner");
    bannerVisible_ = true;
}

void InmobiSdk::hideBanner() {
    record("hideBanner");
    bannerVisible_ = false;
}

void InmobiSdk::setNative(const std::string& placementID, double top, double left, double width,
                          NativeListener listener) {
    record("setNative " + placementID + " " + num(top) + "," + num(left) + " " + num(width));
    native_ = std::move(listener);
    // No fill ends silently here: this request marks nothing as loaded and the listener hears
    // nothing.
    if (behaviour_.outcome == AdOutcome::NoFill) return;
    later(behaviour_.loadMs, [this, placementID] { nativeLoaded_.insert(placementID); });
}

void InmobiSdk::showNative(const std::string& placementID, double top, double left, double width) {
    record("showNative " + placementID + " " + num(top) + "," + num(left) + " " + num(width));
    visible_.insert(placementID);
    later(0, [this, placementID] {
        if (native_) native_({"shown", placementID, {{"title", "sample"}, {"buttonText", "Install"}}, {}});
    });
}

void InmobiSdk::hideNative(const std::string& placementID) {
    record("hideNative " + placementID);
    // A placement that is not visible gets no "hidden" report, so a second hide in a row stays
    // silent.
    if (!visible_.erase(placementID)) return;
    later(0, [this, placementID] {
        if (native_) native_({"hidden", placementID, nlohmann::ordered_json::object(), {}});
    });
}

void InmobiSdk::init(const std::string& accountId, Listener listener) {
    record("init " + accountId);
    listener_ = std::move(listener);
    later(behaviour_.startMs, [this] {
        if (listener_) listener_({"init", ""});
    });
}

void InmobiSdk::load(const std::string& adUnitType, const std::string& placementID,
                     const nlohmann::ordered_json& options) {
    record("load " + adUnitType + " " + placementID + " " + options.dump());
    // Fill is settled when the load is requested; changing the outcome while the timer runs does
    // not alter this report.
    bool fill = behaviour_.outcome != AdOutcome::NoFill;
    later(behaviour_.loadMs, [this, placementID, fill] {
        if (fill) loaded_.insert(placementID);
        if (listener_) listener_({fill ? "loaded" : "failed", placementID});
    });
}

void InmobiSdk::show(const std::string& placementID, const std::string& align) {
    record("show " + placementID + " " + align);
    // Showing keeps the placement in loaded_, so it can be shown again after a hide without
    // another load.
    if (isLoaded(placementID)) visible_.insert(placementID);
}

void InmobiSdk::hide(const std::string& placementID) {
    record("hide " + placementID);
    visible_.erase(placementID);
}

} // namespace eng
