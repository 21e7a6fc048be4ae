/*
 * Gives each ad slot a native web view that waits off screen until shown. initPages fills slots_,
 * prepare creates the view and loads its page, and show places it and fades it in. remove and
 * unreveal only move the view away, so a later show or reveal reuses it. Link requests arrive in
 * onRequest, which acts on them and then loads the slot's own page again. A slot's fade is bound
 * to its view: both are made in prepare and dropped together in initPages.
 */
#include "game/plugin/ads/webview_ads.h"

#include "engine/anim/easing.h"
#include "engine/core/error_route.h"
#include "engine/native/native.h"
#include "game/app.h"
#include "game/plugin/analytics/analytics.h"

namespace game {

namespace {

bool remote(const std::string& url) {
    auto s = eng::urlScheme(url);
    return s == "http" || s == "https";
}


} // namespace

// Cuts at the first ? or # before looking for the last slash, so a slash in the query does not
// count: "a/footer.html?u=b/c" gives "footer.html". With neither sign, cut is npos and substr
// keeps the whole string. A path ending in a slash gives an empty name.
std::string WebviewAds::basename(const std::string& url) {
    auto cut = url.find_first_of("?#");
    std::string path = url.substr(0, cut);
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

eng::WebViews& WebviewAds::web() { return ctx_.app.platform().native().web(); }

void WebviewAds::raise(const std::string& slot, const std::string& phase) {
    eng::Json data = {{"name", "webviewAds"}, {"phase", phase}, {"ads_type", slot}};
    if (phase != "showed") data["response"] = phase;
    dispatchEvent(eng::Event("webviewAds", data));
}

bool WebviewAds::accepts(const std::string& slot) const {
    // A web view needs a place on screen: the full-screen and reward slots never give one.
    return slot != "interstitial" && !checkRewardVideo(slot);
}

void WebviewAds::initPages(const std::map<std::string, std::string>& pages) {
    // A slot whose page stays keeps its view where the layer put it; the others start afresh.
    for (auto it = slots_.begin(); it != slots_.end();) {
        auto page = pages.find(it->first);
        if (page != pages.end() && page->second == it->second.url) {
            ++it;
            continue;
        }
        // The slot holds only the view's id, so erasing the slot alone would leave the view
        // behind.
        if (it->second.view) web().remove(*it->second.view);
        it = slots_.erase(it);
    }
    for (const auto& [slot, url] : pages) {
        // These kept their page in the loop above; preparing them again would raise another
        // prepared event.
        if (slots_.count(slot)) continue;
        if (!accepts(slot)) {
            ctx_.log("web-view slot " + slot + " cannot be shown by a web view; ignored");
            continue;
        }
        // Stored first, because prepare looks the address up in slots_ and raises fail without
        // one.
        slots_[slot].url = url;
        prepare(slot, {});
    }
}

void WebviewAds::load(Slot& s) {
    // A page from a server resolves its names there, never against the app's own files.
    if (remote(s.url)) web().request(*s.view, s.url);
    else web().request(*s.view, s.url, eng::BaseDir::Resource);
}

void WebviewAds::prepare(const std::string& slot, const AdOption& option) {
    if (slot.empty()) throw eng::ScriptError("ERROR : ads_typeを指定してください");
    auto it = slots_.find(slot);
    if (it == slots_.end() || it->second.url.empty()) {
        raise(slot, "fail");
        return;
    }
    Slot& s = it->second;
    if (!s.view) {
        const auto& st = ctx_.app.settings;
        double w = option.number("width", st.W), h = option.number("height", 100);
        // The view is placed by its centre. With W = 640 and a width of 640 the centre is at 1600
        // and the view spans 1280 to 1920, off screen.
        s.view = web().create(2.5 * st.W, 2.5 * st.H, w, h, !ctx_.app.platform().info().isSimulator);
        // The listener keeps the slot's name and looks it up on each request, so it holds no
        // reference into slots_ that an erase could invalidate.
        web().setRequestListener(*s.view, [this, slot](const eng::WebRequest& r) { onRequest(slot, r); });
        s.fade = std::make_unique<WebViewTween>(ctx_.app.engine(), web(), *s.view);
        load(s);
        s.prepared = true;
    }
    // Raised for an existing view too: a repeated prepare neither creates a second view nor
    // reloads the page.
    raise(slot, "prepared");
}

void WebviewAds::place(Slot& s, const AdOption& option, eng::TweenParams fadeIn) {
    auto* v = web().get(*s.view);
    if (!v) return;
    v->width = option.number("width");
    v->height = option.number("height");
    // The option gives the top left corner, the view wants its centre: x = 10 and width = 300 give
    // 160.
    v->x = option.number("x") + v->width / 2;
    v->y = option.number("y") + v->height / 2;
    // The fade starts from the view's current alpha, so this must come before start.
    v->alpha = 0;
    fadeIn.alpha = 1;
    fadeIn.time = WEBVIEW_SHOW_TIME;
    s.fade->start(std::move(fadeIn));
}

void WebviewAds::show(const std::string& slot, const AdOption& option) {
    if (slot.empty()) return;
    auto it = slots_.find(slot);
    if (it == slots_.end() || it->second.url.empty()) {
        // With no page, prepare makes no view and just raises fail.
        prepare(slot, {});
        return;
    }
    Slot& s = it->second;
    s.isVisible = true;
    for (const char* key : {"x", "y", "width", "height"})
        if (!option.has(key)) throw eng::ScriptError("ERROR : 座標、サイズが指定されていません");
    if (!s.view) prepare(slot, option);
    if (ctx_.analytics) ctx_.analytics->logEvent("ads-show", {{"type", slot}, {"url", basename(s.url)}});
    s.isRemoved = false;
    place(s, option, {});  // no tag of its own: the current scene's
    raise(slot, "showed");
}

void WebviewAds::unreveal(const std::string& slot) {
    if (slot.empty()) throw eng::ScriptError("ERROR : ads_typeを指定して下さい");
    auto it = slots_.find(slot);
    if (it == slots_.end() || !it->second.view || it->second.isRemoved) return;
    // This can leave the view half transparent; place resets the alpha when the view comes back.
    it->second.fade->cancel();
    auto* v = web().get(*it->second.view);
    const auto& st = ctx_.app.settings;
    if (!v || v->x == 2 * st.W || v->y == 2 * st.H) return;
    v->x += 2 * st.W;
    v->y += 2 * st.H;
}

// Places the view afresh from the option instead of undoing unreveal's shift, so the caller passes
// position and size again.
void WebviewAds::reveal(const std::string& slot, const AdOption& option) {
    if (slot.empty()) throw eng::ScriptError("ERROR : ads_typeを指定して下さい");
    auto it = slots_.find(slot);
    if (it == slots_.end() || !it->second.view || it->second.isRemoved) return;
    eng::TweenParams fadeIn;
    fadeIn.transition = eng::easing::outCubic;
    fadeIn.tag = "ads_" + slot;
    place(it->second, option, std::move(fadeIn));
}

void WebviewAds::remove(const std::string& slot, const AdOption&) {
    if (slot.empty()) throw eng::ScriptError("ERROR : ads_typeを指定して下さい");
    auto it = slots_.find(slot);
    if (it != slots_.end() && it->second.view && !it->second.isRemoved) {
        Slot& s = it->second;
        s.fade->cancel();
        if (auto* v = web().get(*s.view)) {
            v->x = 2 * ctx_.app.settings.W;
            v->y = 2 * ctx_.app.settings.H;
        }
        // From here unreveal and reveal ignore the slot until show clears the flag.
        s.isRemoved = true;
        s.isVisible = false;
    }
    // Runs even when nothing was up: a live view just raises prepared, an unknown slot fail.
    prepare(slot, {});
}

std::optional<eng::WebViewId> WebviewAds::view(const std::string& slot) const {
    auto it = slots_.find(slot);
    return it == slots_.end() ? std::nullopt : it->second.view;
}

bool WebviewAds::isVisible(const std::string& slot) const {
    auto it = slots_.find(slot);
    return it != slots_.end() && it->second.isVisible;
}

bool WebviewAds::isRemoved(const std::string& slot) const {
    auto it = slots_.find(slot);
    return it != slots_.end() && it->second.isRemoved;
}

void WebviewAds::postLink(const std::string& url) {
    // One post at a time: further requests are dropped until release clears the flag.
    if (isRequested_) return;
    // Ad pages may only make the app post to the game's own server.
    if (!sameHost(url, ctx_.app.settings.serverAddress)) {
        ctx_.log("ad link request to another host refused");
        return;
    }
    isRequested_ = true;
    const auto& info = ctx_.app.platform().info();
    eng::Json fields = {{"platform", info.platformName},
                        {"height", static_cast<int>(ctx_.app.settings.H)},
                        {"language", ctx_.deviceLanguage}};
    auto release = [this] {
        ctx_.hideModal();
        isRequested_ = false;
    };
    ctx_.post(url, fields, [release](const eng::NetworkEvent&) { release(); }, release);
    ctx_.showModal();
}

void WebviewAds::onRequest(const std::string& slot, const eng::WebRequest& request) {
    if (request.type != "link" || request.url.empty()) return;
    auto it = slots_.find(slot);
    // The slot may have been erased since the listener was set.
    if (it == slots_.end() || !it->second.view) return;
    if (request.url.find("url_request=1") != std::string::npos) {
        postLink(request.url);
        // The page comes back even when postLink dropped or refused the request.
        load(it->second);
        try {
            ctx_.app.sound.playOnce(ctx_.app.settings.AudioDir + "se/0button.mp3");
        } catch (const std::exception&) {
            // the click sound is a nicety
        }
        return;
    }
    if (openableOutsideLink(request.url)) {
        if (ctx_.analytics) ctx_.analytics->logEvent("ads-action", {{"type", slot}, {"url", basename(request.url)}});
        ctx_.app.platform().native().openURL(request.url);
    } else {
        ctx_.log("ad link with a scheme that does not open: ignored");
    }
    load(it->second);
}

} // namespace game
