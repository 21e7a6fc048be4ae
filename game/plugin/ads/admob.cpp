/*
 * Keeps one record per slot and drives two back ends from it: ad type "rectangle" goes to the
 * banner extension, the rest to the SDK. Both report to the same listener, and onReport turns
 * reports into loads, delayed shows and events for the layer. Three flags steer a slot:
 * showWaiting asks for a show once loaded, removed keeps a later hide and reveal from bringing it
 * back, and hided holds back shows, except of reward slots, until reveal. Init must come first,
 * since a slot without a record is ignored.
 */
#include "game/plugin/ads/admob.h"

#include "game/app.h"
#include "game/plugin/ads/popup_interstitial.h"

#include <vector>

namespace game {

namespace {

std::string textOf(const eng::Json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

eng::Json valueOf(const eng::Json& j, const char* key) { return j.is_object() && j.contains(key) ? j[key] : eng::Json(); }

} // namespace

AdmobAdapter::AdmobAdapter(AdsContext& ctx, eng::AdmobSdk& sdk, eng::AdmobBannerExtension* ext)
    : ctx_(ctx), sdk_(sdk), ext_(ext && ext->available ? ext : nullptr) {}

// Listeners and timers hold their own copy of the shared flag. Clearing it makes a report that
// arrives after destruction stop before it touches this object.
AdmobAdapter::~AdmobAdapter() {
    *alive_ = false;
    for (auto& [slot, h] : retries_) ctx_.app.engine().timers().cancel(h);
    if (interstitial_) interstitial_->removeSelf();
}

const AdmobAdapter::Placement* AdmobAdapter::placement(const std::string& slot) const {
    auto it = placements_.find(slot);
    return it == placements_.end() ? nullptr : &it->second;
}

void AdmobAdapter::init(const eng::Json& option) {
    std::map<std::string, Placement> next;
    std::vector<std::string> changed;
    eng::Json appId, testMode;
    if (option.is_object())
        for (const auto& [slot, r] : option.items()) {
            Placement p;
            p.appId = textOf(r, "appId");
            p.adUnitId = textOf(r, "adUnitId");
            p.adType = textOf(r, "adType");
            p.testMode = valueOf(r, "testMode");
            p.position = valueOf(r, "position");
            // The first record that names them starts the SDK.
            if (appId.is_null() && !p.appId.empty()) appId = p.appId;
            if (testMode.is_null() && !p.testMode.is_null()) testMode = p.testMode;
            auto old = placements_.find(slot);
            // A slot counts as unchanged when ad unit and ad type both match. If only its position
            // changes, it keeps its flags and is not loaded again; a new unit starts with clear
            // flags.
            if (old != placements_.end() && old->second.adUnitId == p.adUnitId && old->second.adType == p.adType) {
                // The same ad: it keeps what the layer did to it.
                p.showWaiting = old->second.showWaiting, p.removed = old->second.removed, p.hided = old->second.hided;
                p.waitingOption = old->second.waitingOption;
            } else {
                changed.push_back(slot);
            }
            next[slot] = std::move(p);
        }
    // The new map replaces the old one whole, so a slot the new configuration leaves out loses its
    // record and later calls for it do nothing.
    placements_ = std::move(next);
    if (started_) {
        // A later configuration: the SDK runs on; new or changed slots load in advance.
        for (const auto& slot : changed) prepare(slot);
        return;
    }
    started_ = true;
    auto listener = [this, alive = alive_](const eng::AdmobReport& r) {
        if (*alive) onReport(r);
    };
    sdk_.init(listener, {{"appId", appId}, {"testMode", testMode}});
    if (ext_)
        ext_->init(listener, {{"appId", appId}, {"displayHeight", ctx_.app.settings.H},
                              {"displayWidth", ctx_.app.settings.W}});
    // Only rectangles load here. Other types need the SDK's "init" report, on which onReport
    // prepares every slot.
    for (const auto& [slot, p] : placements_)
        if (p.adType == "rectangle") prepare(slot);
}

void AdmobAdapter::prepare(const std::string& slot, const AdOption&) {
    auto it = placements_.find(slot);
    if (it == placements_.end()) return;
    const Placement& p = it->second;
    if (p.adType == "rectangle") {
        loadBanner(p.adUnitId);
        return;
    }
    if (initialized_) {
        sdk_.load(p.adType, p.adUnitId);
        return;
    }
    // Before the "init" report the call repeats itself every 500 ms. Cancelling the slot's earlier
    // timer keeps one retry per slot, however often prepare is called.
    auto& timers = ctx_.app.engine().timers();
    timers.cancel(retries_[slot]);
    retries_[slot] = timers.after(kPrepareRetryMs, [this, slot, alive = alive_](const eng::TimerEvent&) {
        if (*alive) prepare(slot);
    });
}

void AdmobAdapter::show(const std::string& slot, const AdOption& option) {
    auto it = placements_.find(slot);
    if (it == placements_.end()) return;
    Placement& p = it->second;
    // The layer never reveals reward slots, so a reward slot a hide moved away comes back here.
    if (p.hided && checkRewardVideo(slot)) p.hided = false;
    // A show while hidden is dropped, not queued. reveal clears the flag before it calls show, and
    // so gets past this line.
    if (p.hided) return;
    if (p.adType == "rectangle") {
        showRectangle(slot, p, option);
        return;
    }
    if (sdk_.isLoaded(p.adType)) {
        p.showWaiting = false;
        p.removed = false;
        sdk_.show(p.adType, {{"y", p.position}});
    } else if (checkRewardVideo(slot)) {
        // A reward request is not left waiting: it fails at once so that the layer gets its
        // answer, and the load started here serves a later attempt.
        sdk_.load(p.adType, p.adUnitId);
        raise("reward-failed", {{"response", "reward-failed"}, {"phase", "not loaded"}});
    } else {
        p.showWaiting = true;
        p.waitingOption = option;
        prepare(slot);
    }
}

void AdmobAdapter::showRectangle(const std::string& slot, Placement& p, AdOption option) {
    // The configured position wins over the caller's "top"; with neither, the extension gets no
    // position.
    std::optional<eng::Json> position;
    if (!p.position.is_null()) position = p.position;
    else if (option.has("top")) position = option.values["top"];
    p.removed = false;
    showBanner(p.adUnitId, position);
    if (!option.onClose) option.onClose = [] {};
    if (slot != "interstitial" || interstitial_) return;
    // Stored before the event goes out, because closePopup does nothing while it is empty. It also
    // stops a second show from framing a second popup.
    interstitial_ = ctx_.app.engine().display().newGroup();
    dispatchEvent(popupShowedEvent(interstitial_, option, ctx_.app.settings.ImgDir + "ui/ads/interstitial/bg2.jpg",
                                   [this, alive = alive_] {
                                       if (*alive) closePopup();
                                   }));
}

void AdmobAdapter::closePopup() {
    if (!interstitial_) return;  // closed already: one "closed" per popup
    interstitial_->removeSelf();
    // Emptied before the calls below, so a close triggered from within them ends at the test
    // above.
    interstitial_.reset();
    remove("interstitial");
    dispatchEvent(popupInterstitialEvent("closed"));
}

void AdmobAdapter::remove(const std::string& slot, const AdOption&) {
    auto it = placements_.find(slot);
    if (it == placements_.end()) return;
    Placement& p = it->second;
    p.removed = true;
    p.showWaiting = false;  // a load that arrives later must not put it back
    if (p.adType == "rectangle") hideBanner(p.adUnitId);
    else sdk_.hide(p.adType);
}

void AdmobAdapter::unreveal(const std::string& slot) {
    auto it = placements_.find(slot);
    if (it == placements_.end() || it->second.removed) return;
    Placement& p = it->second;
    p.hided = true;
    if (p.adType == "rectangle") hideBanner(p.adUnitId);
    else sdk_.hide(p.adType);
}

void AdmobAdapter::reveal(const std::string& slot, const AdOption& option) {
    auto it = placements_.find(slot);
    if (it == placements_.end() || !it->second.hided) return;
    it->second.hided = false;
    show(slot, option);
}

std::string AdmobAdapter::slotOfUnit(const eng::AdmobReport& report) const {
    // A text that does not decode names no slot; it must never stop the game.
    auto data = eng::Json::parse(report.data, nullptr, false);
    std::string unit = textOf(data, "adUnitId");
    if (unit.empty()) return {};
    // If two slots share an ad unit, the first in key order is taken, such as "footer" before
    // "header".
    for (const auto& [slot, p] : placements_)
        if (p.adUnitId == unit) return slot;
    return {};
}

// Each report ends in one event under the SDK's own response name, except that the "reward" and
// "closed" phases take the names the layer's handler tests for. The work for a phase is done
// before its event is raised.
void AdmobAdapter::onReport(const eng::AdmobReport& report) {
    std::string name = report.response;
    if (report.phase == "init") {
        initialized_ = true;
        for (const auto& [slot, p] : placements_) prepare(slot);
    } else if (report.phase == "loaded") {
        std::string slot = slotOfUnit(report);
        auto it = placements_.find(slot);
        if (it != placements_.end() && it->second.showWaiting) show(slot, it->second.waitingOption);
    } else if (report.phase == "displayed") {
        if (checkRewardVideo(slotOfUnit(report))) ctx_.videoShowing();
    } else if (report.phase == "reward") {
        name = "reward";
    } else if (report.phase == "closed") {
        name = "closed";
        auto it = placements_.find(slotOfUnit(report));
        if (it != placements_.end()) sdk_.load(it->second.adType, it->second.adUnitId);
    }
    raise(name, report.toJson());
}

void AdmobAdapter::raise(const std::string& name, const eng::Json& origin) {
    dispatchEvent(adapterEvent(name, "admob", origin));
}

void AdmobAdapter::loadBanner(const std::string& unit) {
    if (ext_) ext_->loadBanner(unit);
}
void AdmobAdapter::showBanner(const std::string& unit, const std::optional<eng::Json>& position) {
    if (ext_) ext_->showBanner(unit, position);
}
void AdmobAdapter::hideBanner(const std::string& unit) {
    if (ext_) ext_->hideBanner(unit);
}

} // namespace game
