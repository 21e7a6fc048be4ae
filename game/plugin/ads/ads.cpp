/*
 * Routes each advert call to the network that the configuration names for the slot, and turns
 * adapter events into the layer's own. init asks the server, applyConfiguration fills service_,
 * ids_ and used_, and startServices starts the networks; shows made before that retry on a timer.
 * Every operation then passes through route, which finds the adapter and drops what it does not
 * support. showing_ads_ records shown slots, while hide_counter_ and ads_keep_ let nested hides
 * and displays bring them back.
 */
#include "game/plugin/ads/ads.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "game/plugin/ads/adfully.h"
#include "game/plugin/ads/admob.h"
#include "game/plugin/ads/applovin.h"
#include "game/plugin/ads/chartboost.h"
#include "game/plugin/ads/inmobi.h"
#include "game/plugin/ads/interstitial.h"
#include "game/plugin/ads/unity_ads.h"
#include "game/plugin/ads/vungle.h"
#include "game/plugin/ads/webview_ads.h"

namespace game {

namespace {

// Services in force until a configuration entry overrides a slot; destroy goes back to them. They
// do not let a show through early, because showNext waits for is_initialized_ first.
const std::map<std::string, std::string>& startValues() {
    static const std::map<std::string, std::string> start{
        {"banner", "nend"}, {"header", "nend"}, {"footer", "nend"}, {"icon", "nend"}, {"wall", "applipromotion"}};
    return start;
}

// Texts by language code for a video that could not be watched. An "alerts" object passed to init
// replaces all of them at once, without merging.
eng::Json defaultAlerts() {
    return {{"jp", {{"title", "視聴失敗"}, {"message", "見ることができる動画がありません。しばらく経ったあとで試してください。"}, {"label", "OK"}}},
            {"kr", {{"title", "시청 실패"}, {"message", "동영상이 없습니다. 나중에 확인하십시오."}, {"label", "OK"}}},
            {"ch", {{"title", "收看失败"}, {"message", "视频正在缓冲中。请您稍候再试。"}, {"label", "OK"}}}};
}

// Gives "" for a missing field and for one that is not a string, so odd server data raises no type
// error.
std::string text(const eng::Json& j, const std::string& key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

} // namespace

Ads::Ads(AdsContext context, eng::SdkSet& sdks)
    : ctx_(std::move(context)), sdks_(sdks), timers_(ctx_.app.engine().timers()), service_(startValues()),
      alerts_(defaultAlerts()) {
    applovin_ = std::make_unique<AppLovinAdapter>(ctx_, sdks.applovin);
    unityads_ = std::make_unique<UnityAdsAdapter>(ctx_, sdks.unityads);
    vungle_ = std::make_unique<VungleAdapter>(ctx_, sdks.vungle);
    chartboost_ = std::make_unique<ChartboostAdapter>(ctx_, sdks.chartboost);
    adfully_ = std::make_unique<AdfullyAdapter>(ctx_, sdks.adfully);
    admob_ = std::make_unique<AdmobAdapter>(ctx_, sdks.admob, &sdks.admobBanner);
    inmobi_ = std::make_unique<InmobiAdapter>(ctx_, sdks.inmobi);
    webview_ = std::make_unique<WebviewAds>(ctx_);
    interstitial_ = std::make_unique<Interstitial>(ctx_);
    // A plain base adapter, whose operations do nothing. adapter() returns null for "adcolony", so
    // route does not reach it.
    adcolony_ = std::make_unique<AdAdapter>();
    for (AdsObject* a : std::initializer_list<AdsObject*>{admob_.get(), chartboost_.get(), vungle_.get(), applovin_.get(),
                                                         unityads_.get(), adfully_.get(), inmobi_.get(), webview_.get(),
                                                         interstitial_.get(), adcolony_.get()})
        a->addEventListener([this](const eng::Event& e) { eventHandler(e); });
    // Registered after eventHandler, which passes each popup event on first.
    for (AdsObject* a : std::initializer_list<AdsObject*>{admob_.get(), inmobi_.get(), interstitial_.get()})
        a->addEventListener([this](const eng::Event& e) { interstitialListener(e); });
    // Server answers that name an advert ("ads_type") show it through the layer.
    ctx_.app.fnetwork.showRemoteAds = [this](const eng::Json& slot) {
        if (slot.is_string()) showFromServer(slot.get<std::string>());
        else ctx_.log("server asked for an advert that is not a slot name; ignored");
    };
    // Direct calls for adapters whose events do not say it: a video that starts ends the response
    // wait, and a closed one gets the same handling as a "closed" event.
    ctx_.videoShowing = [this] { endResponseWait(); };
    ctx_.videoClosed = [this] { onVideoClosed(); };
    // Acts only while watchSuspend_ is set: sound is muted when the app is suspended and restored
    // on resume, which also ends the watch.
    systemListener_ = ctx_.app.engine().input().addSystemListener([this](const eng::SystemEvent& e) {
        if (!watchSuspend_) return;
        if (e.type == "applicationSuspend") ctx_.app.platform().audio().setVolume(0);
        if (e.type == "applicationResume") {
            ctx_.app.platform().audio().setVolume(1);
            watchSuspend_ = false;
        }
    });
}

// The server hook, the listener, the timers and the requests lead back to this object, so they are
// undone before its members go.
Ads::~Ads() {
    ctx_.app.fnetwork.showRemoteAds = nullptr;
    ctx_.app.engine().input().removeSystemListener(systemListener_);
    for (auto h : {initRepeat_, videoTimer_, responseWaitTimer_, cancelTimer_, checkTimer_, probeTimeout_}) timers_.cancel(h);
    for (auto& [slot, w] : waiting_) timers_.cancel(w.timer);
    ctx_.app.http().cancel(checkRequest_);
    ctx_.app.http().cancel(probe_);
}

std::string Ads::service(const std::string& slot) const {
    auto it = service_.find(slot);
    return it == service_.end() ? std::string() : it->second;
}

// "nend" and "applipromotion" share the web view adapter. For a null result route drops the call.
AdAdapter* Ads::adapter(const std::string& service) {
    if (service == "applovin") return applovin_.get();
    if (service == "unityads") return unityads_.get();
    if (service == "vungle") return vungle_.get();
    if (service == "chartboost") return chartboost_.get();
    if (service == "adfully") return adfully_.get();
    if (service == "admob") return admob_.get();
    if (service == "inmobi") return inmobi_.get();
    if (service == "nend" || service == "applipromotion") return webview_.get();
    if (service == "quiva") return interstitial_.get();
    return nullptr;  // "adcolony" and any other name
}

// ---- configuration -------------------------------------------------------------------------

void Ads::init(const eng::Json& option) {
    // A field of the wrong type is skipped and the earlier value stays.
    if (option.is_object()) {
        if (option.contains("graphics_version") && option["graphics_version"].is_number_integer())
            graphics_version_ = option["graphics_version"].get<int>();
        if (option.contains("alerts") && option["alerts"].is_object()) alerts_ = option["alerts"];
        if (option.contains("language") && option["language"].is_string()) language_ = option["language"].get<std::string>();
    }
    // Sent at once and then repeated by the timer below, until an answer arrives and
    // applyConfiguration cancels it.
    sendInit();
    timers_.cancel(initRepeat_);
    initRepeat_ = timers_.after(kInitRepeatMs, [this](const eng::TimerEvent&) { sendInit(); }, kInitRepeats);
}

void Ads::sendInit() {
    auto& app = ctx_.app;
    const auto& info = app.platform().info();
    eng::Json fields = {{"platform", info.platformName},
                        {"language", ctx_.deviceLanguage},
                        {"height", static_cast<int>(app.settings.H)},
                        {"platformVer", info.platformVersion},
                        {"uid", 1},
                        {"ver", app.settings.appVer},
                        {"login_num", app.userInfoData.value("login_num", eng::Json(1))}};
    if (info.platform == "android") fields["dpi"] = 320;
    fields["game_language"] = app.buildFlags.defaultLanguage;
    ctx_.post(app.settings.urlBase + "ads/init.php", fields, [this](const eng::NetworkEvent& e) { initListener(e); }, [] {});
}

void Ads::initListener(const eng::NetworkEvent& answer) { applyConfiguration(answer.response); }

void Ads::applyConfiguration(const std::string& answerText) {
    // Any answer stops the repeats, even a broken one: that too ends with is_initialized_ set, so
    // waiting shows go on with the services known so far.
    timers_.cancel(initRepeat_);
    eng::Json j = eng::Json::parse(answerText, nullptr, false);
    if (!j.is_object()) {
        // A broken answer counts as one without entries.
        ctx_.log("configuration answer is not a JSON object");
        j = eng::Json::object();
    }
    std::map<std::string, std::string> pages;
    if (j.contains("ads") && j["ads"].is_array()) {
        for (const auto& entry : j["ads"]) applyEntry(entry, pages);
    }
    // "result" is false when the answer has no "hidden_wall"; "share" is added only if present, so
    // a listener can tell that it was absent.
    eng::Json ev = {{"name", "hidden_wall"}, {"result", j.contains("hidden_wall") ? j["hidden_wall"] : eng::Json(false)}};
    if (j.contains("share")) ev["share"] = j["share"];
    dispatchEvent(eng::Event("hidden_wall", ev));
    startServices(pages);
    is_initialized_ = true;
}

void Ads::applyEntry(const eng::Json& entry, std::map<std::string, std::string>& pages) {
    std::string type = entry.is_object() ? text(entry, "type") : "";
    std::string svc = entry.is_object() ? text(entry, "service") : "";
    if (type.empty() || svc.empty()) {
        ctx_.log("configuration entry without type or service ignored");
        return;
    }
    // Every reward entry goes into the list, while service_ keeps only the last one. Entries for
    // "rewardedVideo" from "vungle" and then "admob" add two to the list and leave "admob" in
    // service_.
    if (type == "rewardedVideo") video_list_.push_back(entry);
    service_[type] = svc;
    std::string url = text(entry, "url");
    if (!url.empty()) {
        // The house page is one address for the quiva adapter; other pages are kept by slot.
        if (svc == "quiva") housePage_ = url;
        else pages[type] = url;
    }
    // A field the entry lacks is stored as null instead of being left out, so the adapter finds
    // the key without a value.
    auto id = [&](const std::string& key) { return entry.contains(key) ? entry[key] : eng::Json(); };
    if (svc == "chartboost") {
        ids_["chartboost_appID"] = id("appID");
        ids_["chartboost_appSignature"] = id("appSignature");
        ids_["chartboost_apiKey"] = id("apiKey");
        ids_["chartboost_appOrientation"] = id("appOrientation");
        ids_["chartboost_testMode"] = id("testMode");
    } else if (svc == "vungle") {
        ids_["vungle_appID"] = id("appID");
    } else if (svc == "applovin") {
        ids_["applovin_appID"] = id("appID");
        ids_["limitMode"] = entry.contains("limitMode") && entry["limitMode"].is_boolean() ? entry["limitMode"] : eng::Json(false);
    } else if (svc == "unityads") {
        ids_["unityads_appID"] = id("appID");
    } else if (svc == "adfully") {
        ids_["adfullyAdsId"] = id("appID");
    } else if (svc == "admob") {
        // This network gets one record per slot, since each entry brings its own ad unit: an entry
        // for "footer" fills ids_["admob"]["footer"] and leaves the other slots alone.
        ids_["admob"][type] = {{"appId", id("appID")}, {"adUnitId", id("adUnitId")}, {"testMode", id("testMode")},
                               {"adType", id("adType")}, {"position", id("position")}};
    } else if (svc == "inmobi") {
        ids_["inMobiAdsId"] = id("appID");
        ids_["inmobi"][type] = {{"width", id("width")},   {"top", id("top")}, {"left", id("left")},
                                {"placementID", id("placementID")}, {"adUnitType", id("adUnitType")},
                                {"refreshInterval", id("refreshInterval")}};
    } else if (svc != "nend" && svc != "applipromotion" && svc != "quiva") {
        return;  // a service without an adapter here starts nothing
    }
    // Both names are served by one adapter, so they are recorded as "nend", the only one of the
    // two that startServices looks for.
    used_.insert(svc == "applipromotion" ? "nend" : svc);
}

void Ads::startServices(const std::map<std::string, std::string>& pages) {
    // Pages are merged, not replaced: a slot missing from this answer keeps the page of an earlier
    // one.
    for (const auto& [slot, url] : pages) ids_["pages"][slot] = url;
    // Every answer reaches every service named so far: each starts its network once and takes
    // a later answer's pages, identifiers and records as updates.
    for (const char* svc : {"chartboost", "vungle", "applovin", "unityads", "adfully", "admob", "nend", "quiva", "inmobi"}) {
        if (!used_.count(svc)) continue;
        // A ScriptError from one network is logged, and the loop goes on to the next, so one bad
        // start does not stop the others.
        try {
            if (std::string(svc) == "nend") {
                std::map<std::string, std::string> all;
                if (ids_.contains("pages"))
                    for (const auto& [slot, url] : ids_["pages"].items()) all[slot] = url.get<std::string>();
                webview_->initPages(all);
            } else if (std::string(svc) == "quiva") {
                interstitial_->initPage(housePage_, graphics_version_);
            } else if (std::string(svc) == "admob") {
                admob_->init(ids_.value("admob", eng::Json::object()));
            } else if (std::string(svc) == "inmobi") {
                inmobi_->init({{"accountId", ids_.value("inMobiAdsId", eng::Json())},
                               {"records", ids_.value("inmobi", eng::Json::object())}});
            } else {
                adapter(svc)->init(ids_);
            }
        } catch (const eng::ScriptError& e) {
            ctx_.log(std::string("could not start ") + svc + ": " + e.what());
        }
    }
}

// ---- routing -------------------------------------------------------------------------------

bool Ads::routes(const std::string& svc, Op op, const std::string& slot) const {
    // Tells which operations each network takes part in; route drops the rest without a log line.
    // An unreveal for "vungle", for example, gives false here.
    if (svc == "applovin" || svc == "unityads" || svc == "vungle" || svc == "chartboost")
        return op == Op::Show || op == Op::Prepare || op == Op::Remove;
    if (svc == "adfully") return op == Op::Show;
    if (svc == "admob" || svc == "nend") return true;
    if (svc == "inmobi") return op != Op::Prepare;
    if (svc == "applipromotion") return op == Op::Show || op == Op::Reveal;
    // A house interstitial is refused while at least one hide is open; its other operations still
    // go through.
    if (svc == "quiva") return !(op == Op::Show && slot == "interstitial" && hide_counter_ > 0);
    return false;
}

void Ads::route(Op op, const std::string& slot, const AdOption& option) {
    std::string svc = service(slot);
    AdAdapter* a = adapter(svc);
    if (!a || !routes(svc, op, slot)) return;
    // Only show and prepare are checked, so remove, unreveal and reveal still reach an adapter
    // that would not serve the slot.
    if ((op == Op::Show || op == Op::Prepare) && !a->accepts(slot)) {
        // A slot the configuration gave to a network that cannot show it.
        ctx_.log("slot " + slot + " cannot be served by " + svc);
        return;
    }
    switch (op) {
    case Op::Show: a->show(slot, svc == "adfully" ? AdOption{} : option); break;
    case Op::Prepare: a->prepare(slot, option); break;
    case Op::Remove: a->remove(slot, option); break;
    case Op::Unreveal: a->unreveal(slot); break;
    case Op::Reveal: a->reveal(slot, svc == "quiva" ? AdOption{} : option); break;
    }
}

void Ads::show(const std::string& slot, const AdOption& option) {
    if (slot.empty()) throw eng::ScriptError("指定されたads_typeがありません");
    // Reward videos go through requestRewardedVideo, and so do their retries, because
    // waitForConfiguration calls show again.
    if (slot == "rewardedVideo") {
        requestRewardedVideo(option);
        return;
    }
    showNext(slot, option);
}

void Ads::showFromServer(const std::string& slot) {
    static const std::set<std::string> known{"footer", "native_ads", "game_end", "menu", "interstitial", "rewardedVideo",
                                             "banner", "header", "icon", "wall"};
    std::string svc = service(slot);
    // These two services need a place from the caller, and this call has an empty option to pass.
    // While "footer" still belongs to "nend" the request is ignored; once the configuration gives
    // it to "admob", it is shown.
    bool needsPlace = svc == "nend" || svc == "applipromotion";
    if (!known.count(slot) || needsPlace) {
        ctx_.log("server asked for slot " + slot + ", which it cannot show; ignored");
        return;
    }
    show(slot);
}

bool Ads::waitForConfiguration(const std::string& slot, const AdOption& option) {
    auto& w = waiting_[slot];
    ++w.count;
    // Each call below the limit sets one retry, replacing the slot's earlier timer and option. If
    // kShowCalls were 3, calls 1 and 2 would retry and call 3 would give up. showNext clears the
    // count once the layer is configured.
    if (w.count < kShowCalls) {
        timers_.cancel(w.timer);
        w.timer = timers_.after(kShowRetryMs, [this, slot, option](const eng::TimerEvent&) { show(slot, option); });
        return true;
    }
    if (slot == "rewardedVideo") {
        // The caller waits for an outcome; a dropped request must still end, and nothing of it
        // may follow the end.
        disarmOutsideCheck();
        ctx_.hideModal();
        dispatchEvent(eng::Event("reward-failed", {{"name", "reward-failed"}, {"type", "rewardedVideo"}}));
    }
    return false;
}

void Ads::showNext(const std::string& slot, const AdOption& option) {
    // Armed before the wait for the configuration, because giving up in waitForConfiguration
    // disarms it.
    if (slot == "rewardedVideo") armOutsideCheck();
    if (!is_initialized_) {
        waitForConfiguration(slot, option);
        return;
    }
    waiting_.erase(slot);
    if (checkRewardVideo(slot)) {
        // When rewardSteps returns false the request goes no further here: nothing is routed or
        // recorded.
        if (!rewardSteps(slot)) return;
    } else {
        video_status_ = {{"status", "watch_try"}, {"provider", service(slot)}};
    }
    std::string svc = service(slot);
    // An advert asked for with return_obj is routed but not recorded in showing_ads_, so hide and
    // destroy leave it to its caller.
    if ((svc == "nend" || svc == "applipromotion") && option.flag("return_obj")) {
        route(Op::Show, slot, option);
        return;
    }
    // routes would refuse this show as well. Returning here also keeps the slot out of
    // showing_ads_, so a later hide does not keep an advert that never appeared.
    if (svc == "quiva" && slot == "interstitial" && hide_counter_ > 0) return;
    route(Op::Show, slot, option);
    showing_ads_[slot] = option;
}

void Ads::prepare(const std::string& slot, const AdOption& option) { route(Op::Prepare, slot, option); }

void Ads::remove(const std::string& slot, const AdOption& option) {
    // Without this, a retry still waiting for the configuration would show the slot again after
    // its removal.
    if (auto it = waiting_.find(slot); it != waiting_.end()) timers_.cancel(it->second.timer);
    route(Op::Remove, slot, option);
    showing_ads_.erase(slot);
}

void Ads::unreveal(const std::string& slot) {
    if (slot.empty()) throw eng::ScriptError("ERROR : ads_typeを指定して下さい");
    route(Op::Unreveal, slot, {});
}

void Ads::reveal(const std::string& slot, const AdOption& option) {
    if (slot.empty()) throw eng::ScriptError("ERROR : ads_typeを指定して下さい");
    route(Op::Reveal, slot, option);
}

// Hides nest: each call raises the counter, and display lowers it. A removeAds limits the hide to
// that slot, and selfAds is spared. With "footer" and "interstitial" showing, hide("",
// "interstitial") keeps and hides only "footer".
void Ads::hide(const std::string& removeAds, const std::string& selfAds) {
    ++hide_counter_;
    // The loop runs over a copy, so changes that adapters' events make to showing_ads_ cannot
    // disturb it.
    auto shown = showing_ads_;
    for (const auto& [slot, option] : shown) {
        if ((!removeAds.empty() && slot != removeAds) || slot == selfAds) continue;
        ads_keep_[slot] = option;
        unreveal(slot);
    }
    is_display_ = false;
    dispatchEvent(eng::Event("ads-hide", {{"name", "ads-hide"}}));
}

// Undoes one hide. After two hides, the first display("") lowers the counter from 2 to 1 and
// returns, and the second brings the adverts back. A named slot gets past that test, as when a
// popup closes inside another hide.
void Ads::display(const std::string& removeAds) {
    --hide_counter_;
    if (hide_counter_ > 0 && removeAds.empty()) return;
    if (hide_counter_ < 0) hide_counter_ = 0;
    if (is_display_) return;
    auto kept = ads_keep_;
    for (const auto& [slot, option] : kept) {
        if (checkRewardVideo(slot)) continue;
        // While other hides are open only the named slot comes back; at zero every kept slot does,
        // whatever name was given. With "footer" kept and the counter going from 1 to 0,
        // display("interstitial") reveals "footer".
        if (slot == removeAds || removeAds.empty() || hide_counter_ == 0) {
            reveal(slot, option);
            ads_keep_.erase(slot);
        }
    }
    // Adverts count as displayed only when no slot is left in ads_keep_; until then a later
    // display still gets past the early return.
    if (ads_keep_.empty()) is_display_ = true;
    dispatchEvent(eng::Event("ads-display", {{"name", "ads-display"}}));
}

void Ads::destroy() {
    // Slots are removed first, while service_ still holds the configured networks. After the reset
    // below, route would look up the start services and miss the adapters that show them. The
    // adapters themselves stay alive for a new init.
    auto shown = showing_ads_;
    for (const auto& [slot, option] : shown) remove(slot, option);
    timers_.cancel(initRepeat_);
    for (auto& [slot, w] : waiting_) timers_.cancel(w.timer);
    waiting_.clear();
    service_ = startValues();
    ids_ = eng::Json::object();
    used_.clear();
    housePage_.clear();
    video_list_.clear();
    ads_keep_.clear();
    is_initialized_ = false;
    is_display_ = true;
    hide_counter_ = 0;
    // A reward request under way ends with the configuration it ran on.
    endResponseWait();
    timers_.cancel(videoTimer_);
    video_status_ = eng::Json::object();
    reward_counter_ = 1;
    closeCancelWindow();
    disarmOutsideCheck();
}

// ---- adapter events ------------------------------------------------------------------------

void Ads::eventHandler(const eng::Event& e) {
    // The event's type decides the path. Names tested here are handled by the layer, and an event
    // with another name goes on unchanged to the layer's own listeners.
    const std::string& name = e.name;
    // The network answered; a video that plays is watched by videoTimer, not the wait.
    if (name == "reward" || name == "reward-failed" || name == "closed" || name == "displayed") endResponseWait();
    if (name == "isError") {
        postErroReport(e["provider"].is_string() ? e["provider"].get<std::string>() : "", e["response"].dump());
        restoreVolume();
    } else if (name == "reward-failed") {
        onRewardFailed(e);
    } else if (name == "reward") {
        onReward(e);
    } else if (name == "displayed") {
        onDisplayed();
    } else if (name == "closed") {
        onVideoClosed();
    } else {
        dispatchEvent(e);
    }
}

// Keeps other adverts out of sight while a popup interstitial is up. It depends on the adapters
// sending one "closed" for each "showed", because hide and display move the same counter: a
// missing "closed" would leave the adverts hidden.
void Ads::interstitialListener(const eng::Event& e) {
    if (e.name != "interstitial") return;
    // Here the "name" field holds the slot, unlike the type tested above; without one the slot is
    // taken to be "interstitial".
    std::string slot = e["name"].is_string() ? e["name"].get<std::string>() : "interstitial";
    std::string phase = e["phase"].is_string() ? e["phase"].get<std::string>() : "";
    if (phase == "showed") {
        // The popup's own slot is passed as selfAds, or the popup would be hidden along with the
        // adverts behind it.
        hide("", slot);
        dispatchEvent(eng::Event("ads-show-interstitial", {{"name", "ads-show-interstitial"}}));
    } else if (phase == "closed") {
        display(slot);
        // The closed popup is forgotten, so that the next hide does not put it into ads_keep_ and
        // a display does not reopen it.
        showing_ads_.erase(slot);
        dispatchEvent(eng::Event("ads-close-interstitial", {{"name", "ads-close-interstitial"}}));
    }
}

} // namespace game
