/*
 * Keeps one Record per slot and drives InMobi along one of two paths picked by androidPath():
 * banner and native calls, or placement loads answered by reports. init rebuilds records_, and the
 * slots are prepared once initialized_ is set, at once on the Android path and on the "init"
 * report on the other. A slot's status carries its state between calls: "hide" blocks show until
 * reveal, while "remove" blocks reveal and unreveal until the next show. Callbacks given to the
 * SDK and the timers check the shared alive_ flag before they touch the adapter.
 */
#include "game/plugin/ads/inmobi.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "game/plugin/ads/popup_interstitial.h"

#include <vector>

namespace game {

namespace {

eng::Json valueOf(const eng::Json& j, const char* key) { return j.is_object() && j.contains(key) ? j[key] : eng::Json(); }

// A number becomes its JSON text, so a placementID given as 12345 reads as "12345". A missing key
// or a value of another type gives an empty string.
std::string textOf(const eng::Json& j, const char* key) {
    auto v = valueOf(j, key);
    return v.is_string() ? v.get<std::string>() : v.is_number() ? v.dump() : std::string();
}

} // namespace

InmobiAdapter::InmobiAdapter(AdsContext& ctx, eng::InmobiSdk& sdk)
    : ctx_(ctx), sdk_(sdk), substitute_(ctx.app.platform().native().alerts()) {}

// Callbacks hold their own copy of the alive_ pointer, so the flag can still be read after the
// adapter is gone and tells them to do nothing.
InmobiAdapter::~InmobiAdapter() {
    *alive_ = false;
    for (auto& [slot, h] : polls_) ctx_.app.engine().timers().cancel(h);
    if (interstitial_) interstitial_->removeSelf();
}

// Strings are not parsed: a width given as "300" yields the fallback, not 300.
double InmobiAdapter::number(const eng::Json& v, double fallback) { return v.is_number() ? v.get<double>() : fallback; }

bool InmobiAdapter::androidPath() const {
    const auto& info = ctx_.app.platform().info();
    return info.platform == "android" || info.isSimulator;
}

eng::InmobiAndroidApi& InmobiAdapter::android() {
    if (ctx_.app.platform().info().isSimulator || !sdk_.available) return substitute_;
    return sdk_;
}

const InmobiAdapter::Record* InmobiAdapter::record(const std::string& slot) const {
    auto it = records_.find(slot);
    return it == records_.end() ? nullptr : &it->second;
}

// Builds the new table beside the old one, so that each slot can be compared with its former
// record before the swap. A slot absent from the option is dropped, and a poll still waiting for
// it ends when it finds no record.
void InmobiAdapter::init(const eng::Json& option) {
    const std::string account = textOf(option, "accountId");
    std::map<std::string, Record> next;
    std::vector<std::string> changed;
    auto records = valueOf(option, "records");
    if (records.is_object())
        for (const auto& [slot, j] : records.items()) {
            Record r;
            r.width = valueOf(j, "width");
            r.top = valueOf(j, "top");
            r.left = valueOf(j, "left");
            r.refreshInterval = valueOf(j, "refreshInterval");
            r.placementID = textOf(j, "placementID");
            r.adUnitType = textOf(j, "adUnitType");
            if (androidPath() && r.adUnitType.empty()) r.adUnitType = "banner";
            // Only the placement and the unit type decide whether the ad is the same. If just the
            // width goes from 320 to 300, the slot keeps its status and callbacks and is not
            // prepared again; the new width counts from the next call that reads it.
            auto old = records_.find(slot);
            if (old != records_.end() && old->second.placementID == r.placementID &&
                old->second.adUnitType == r.adUnitType) {
                // The same ad: it keeps its state and the latest show's callbacks.
                r.status = old->second.status, r.loadWaiting = old->second.loadWaiting, r.option = old->second.option;
            } else {
                changed.push_back(slot);
            }
            next[slot] = std::move(r);
        }
    records_ = std::move(next);
    // If the SDK has not yet reported "init", these prepares return without effect, and the report
    // prepares the whole table later.
    if (started_) {
        // A later configuration: the plug-in runs on; new or changed slots are set up.
        for (const auto& slot : changed) prepare(slot);
        return;
    }
    started_ = true;
    if (androidPath()) {
        android().init(account, ctx_.app.settings.W, ctx_.app.settings.H);
        // Must come before the loop, because prepare does nothing while this is false.
        initialized_ = true;
        for (const auto& [slot, r] : records_) prepare(slot);
        return;
    }
    sdk_.init(account, [this, alive = alive_](const eng::InmobiReport& r) {
        if (*alive) onReport(r);
    });
}

void InmobiAdapter::prepare(const std::string& slot, const AdOption&) {
    if (slot.empty()) throw eng::ScriptError("ERROR : adsTypeを指定してください");
    auto it = records_.find(slot);
    if (!initialized_ || it == records_.end()) return;
    const Record& r = it->second;
    if (!androidPath()) {
        sdk_.load(r.adUnitType.empty() ? "banner" : r.adUnitType, r.placementID,
                  {{"width", r.width.is_number() ? r.width : eng::Json(640)}, {"height", 100}, {"autoRefresh", true},
                   {"refreshInterval", r.refreshInterval.is_number() ? r.refreshInterval : eng::Json(60)}});
    } else if (r.adUnitType == "native") {
        android().setNative(r.placementID, number(r.top, 0), number(r.left, 0), number(r.width, 320),
                            [this, alive = alive_](const eng::InmobiNativeReport& n) {
                                if (*alive) onNative(n);
                            });
    } else {
        android().setBanner(r.placementID, number(r.width, 320), 50);
    }
}

// Shows the slot now or leaves a mark for later. Off the Android path an unloaded placement is
// loaded, and its "show" status lets onReport display it on "loaded". On the Android path an
// unloaded native ad sets loadWaiting and is polled. A hidden slot is left alone, so a plain show
// cannot undo unreveal.
void InmobiAdapter::show(const std::string& slot, const AdOption& option) {
    auto it = records_.find(slot);
    if (it == records_.end() || it->second.status == "hide") return;
    Record& r = it->second;
    r.status = "show";
    if (!androidPath()) {
        if (sdk_.isLoaded(r.placementID)) sdk_.show(r.placementID, "top");
        else prepare(slot);
        return;
    }
    if (r.adUnitType != "native") {
        android().showBanner();
        return;
    }
    // Stored before the native call: the substitute reports "shown" from inside showNative, and
    // onNative takes the callbacks from the record.
    r.option = option;
    if (!r.option.onClose) r.option.onClose = [] {};
    // The popup opens without asking whether the ad is loaded. While it is up, another show skips
    // this branch, so no second frame is built, and goes on to the loaded test below.
    if (slot == "interstitial" && !interstitial_) {
        interstitial_ = ctx_.app.engine().display().newGroup();
        dispatchEvent(popupShowedEvent(interstitial_, r.option, ctx_.app.settings.ImgDir + "ads/popup.jpg",
                                       [this, alive = alive_] {
                                           if (*alive) remove("interstitial");
                                       }));
        showNative(slot, r);
    } else if (android().isNativeLoaded(r.placementID)) {
        showNative(slot, r);
    } else {
        r.loadWaiting = true;
        pollNative(slot);
    }
}

void InmobiAdapter::showNative(const std::string&, Record& r) {
    r.loadWaiting = false;
    android().showNative(r.placementID, number(r.top, 0), number(r.left, 0), number(r.width, 320));
}

// Waits one interval and calls show again, which comes back here if the ad is still not loaded. An
// ad that loads after 250 ms is therefore shown by the third poll, at about 300 ms. Cancelling the
// slot's earlier timer keeps it to one poll at a time.
void InmobiAdapter::pollNative(const std::string& slot) {
    auto& timers = ctx_.app.engine().timers();
    timers.cancel(polls_[slot]);
    polls_[slot] = timers.after(kNativePollMs, [this, slot, alive = alive_](const eng::TimerEvent&) {
        if (!*alive) return;
        auto it = records_.find(slot);
        // The caller's callbacks stay with the slot while it waits.
        if (it != records_.end() && it->second.loadWaiting) show(slot, it->second.option);
    });
}

void InmobiAdapter::onNative(const eng::InmobiNativeReport& report) {
    // Slots may share a placement, so the loop goes on after a match and each matching native slot
    // gets an event of its own.
    for (auto& [slot, r] : records_) {
        if (r.placementID != report.placementID || r.adUnitType != "native") continue;
        eng::Event e(report.phase, {{"phase", report.phase}, {"placementID", report.placementID}, {"ad", report.ad}});
        if (report.phase == "shown" && r.option.onShown) {
            if (slot == "interstitial") e.target = interstitial_;
            r.option.onShown(e);
        } else if (report.phase == "hidden" && r.option.onHidden) {
            r.option.onHidden(e);
        }
    }
}

void InmobiAdapter::onReport(const eng::InmobiReport& report) {
    if (report.phase == "init") {
        initialized_ = true;
        for (const auto& [slot, r] : records_) prepare(slot);
    } else if (report.phase == "loaded") {
        // The status is read when the load ends, so a slot hidden or removed in the meantime stays
        // off the screen.
        for (const auto& [slot, r] : records_)
            if (r.placementID == report.placementID && r.status == "show") sdk_.show(r.placementID, "top");
    }
}

void InmobiAdapter::unreveal(const std::string& slot) {
    auto it = records_.find(slot);
    if (it == records_.end() || it->second.status == "remove") return;
    Record& r = it->second;
    r.status = "hide";
    if (!androidPath()) sdk_.hide(r.placementID);
    else if (r.adUnitType == "native") android().hideNative(r.placementID);
    else android().hideBanner();
}

void InmobiAdapter::reveal(const std::string& slot, const AdOption&) {
    auto it = records_.find(slot);
    if (it == records_.end() || it->second.status == "remove") return;
    // show turns away a slot with status "hide", so the status has to change first; show then sets
    // it to "show".
    it->second.status = "display";
    show(slot, {});
}

void InmobiAdapter::remove(const std::string& slot, const AdOption&) {
    auto it = records_.find(slot);
    if (it == records_.end()) return;
    Record& r = it->second;
    r.status = "remove";
    if (!androidPath()) {
        sdk_.hide(r.placementID);
        return;
    }
    if (r.adUnitType != "native") {
        android().hideBanner();
        return;
    }
    // Ends the wait: a poll that is still pending finds the flag down and does not show the ad
    // again.
    r.loadWaiting = false;
    android().hideNative(r.placementID);
    if (slot == "interstitial" && interstitial_) {
        auto group = interstitial_;
        auto e = popupInterstitialEvent("closed");
        e.target = PopupInterstitialShowed{group, {}, {}};
        dispatchEvent(e);  // before the group goes
        group->removeSelf();
        interstitial_.reset();
    }
}

} // namespace game
