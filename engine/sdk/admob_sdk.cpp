/*
 * Simulates ad calls by recording them and answering with reports to the listener after a delay.
 * Both the full SDK and the banner extension answer through deliver, which can update their state
 * just before the listener hears of it. behaviour_ sets the delays and decides whether a load
 * succeeds and how a show ends.
 */
#include "engine/sdk/admob_sdk.h"

#include <algorithm>

namespace eng {

nlohmann::ordered_json AdmobReport::toJson() const {
    nlohmann::ordered_json j = {{"phase", phase}, {"response", response}};
    if (!data.empty()) j["data"] = data;
    if (!adType.empty()) j["type"] = adType;
    return j;
}

AdmobReporter::~AdmobReporter() {
    *alive_ = false;
    // The waiting timers hold this, so they are cancelled with the reporter.
    for (auto h : pending_) timers_.cancel(h);
}

int AdmobReporter::callCount(const std::string& prefix) const {
    // Counts the calls that start with prefix: "load" matches "load banner x" and also "loadBanner
    // x".
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

std::string AdmobReporter::unitText(const std::string& unitId) {
    // The id travels as JSON text, such as {"adUnitId":"abc"}, so a report's data is a string and
    // not a nested object.
    return nlohmann::ordered_json{{"adUnitId", unitId}}.dump();
}

void AdmobReporter::deliver(AdmobReport report, double delayMs, std::function<void()> before) {
    std::weak_ptr<bool> alive = alive_;
    pending_.push_back(timers_.after(std::max(0.0, delayMs), [this, alive, report, before](const TimerEvent& e) {
        if (alive.expired()) return;
        // The timer has fired, so its handle is dropped; pending_ keeps only those still to come.
        std::erase(pending_, e.source);
        // State changes first, so a listener told "loaded" can show the ad at once.
        if (before) before();
        if (listener_) listener_(report);
    }));
}

void AdmobSdk::init(Listener listener, const nlohmann::ordered_json& options) {
    record("init");
    listener_ = std::move(listener);
    options_ = options;
    deliver({"init", "onAdsInit", "", ""}, behaviour_.startMs, [this] { started_ = true; });
}

void AdmobSdk::load(const std::string& adType, const std::string& adUnitId) {
    record("load " + adType + " " + adUnitId);
    // show is given only the ad type, so the unit of the latest load is kept for its reports.
    units_[adType] = adUnitId;
    if (behaviour_.outcome == AdOutcome::NoFill) {
        deliver({"failed", "onAdFailedToLoad", unitText(adUnitId), adType}, behaviour_.loadMs);
        return;
    }
    deliver({"loaded", "onAdLoaded", unitText(adUnitId), adType}, behaviour_.loadMs,
            [this, adType] { loaded_.insert(adType); });
}

void AdmobSdk::show(const std::string& adType, const nlohmann::ordered_json& options) {
    record("show " + adType + " " + options.dump());
    // Showing an ad that is not loaded is recorded but gets no report.
    if (!isLoaded(adType)) return;
    const std::string unit = unitText(units_[adType]);
    shown_.insert(adType);
    deliver({"displayed", "onAdOpened", unit, adType}, 0);
    if (adType == "banner") return;  // a banner stays until hidden
    loaded_.erase(adType);           // a full-screen ad is shown once
    auto closed = [this, adType] { shown_.erase(adType); };
    if (adType == "rewardedVideo" && behaviour_.outcome == AdOutcome::Reward)
        deliver({"reward", "onRewarded", unit, adType}, behaviour_.playMs);
    // With a playMs of 5000, Close ends the ad at 2500 and other outcomes at 5000; only a rewarded
    // video under Reward also reports "onRewarded".
    const bool halfWay = behaviour_.outcome == AdOutcome::Close;
    deliver({"closed", "onAdClosed", unit, adType}, halfWay ? behaviour_.playMs / 2 : behaviour_.playMs, closed);
}

void AdmobSdk::hide(const std::string& adType) {
    record("hide " + adType);
    shown_.erase(adType);
}

void AdmobBannerExtension::init(Listener listener, const nlohmann::ordered_json& options) {
    record("init " + options.dump());
    // Unlike AdmobSdk, this init sends no report.
    listener_ = std::move(listener);
}

void AdmobBannerExtension::loadBanner(const std::string& unitId) {
    record("loadBanner " + unitId);
    if (behaviour_.outcome == AdOutcome::NoFill) {
        deliver({"failed", "bannerFailedToLoad", unitText(unitId), "rectangle"}, behaviour_.loadMs);
        return;
    }
    // Banners are tracked by unit id here, not by ad type.
    deliver({"loaded", "bannerLoaded", unitText(unitId), "rectangle"}, behaviour_.loadMs,
            [this, unitId] { loaded_.insert(unitId); });
}

void AdmobBannerExtension::showBanner(const std::string& unitId, const std::optional<nlohmann::ordered_json>& position) {
    record("showBanner " + unitId + (position ? " " + position->dump() : ""));
    // Showing and hiding take effect at once without a report; the position is only recorded.
    visible_.insert(unitId);
}

void AdmobBannerExtension::hideBanner(const std::string& unitId) {
    record("hideBanner " + unitId);
    visible_.erase(unitId);
}

} // namespace eng
