/*
 * Runs the house ad popup: a display group with a frame picture and a close button, and a web view
 * that is placed separately from the group. prepare creates or parks the view off screen, show
 * animates the group and then moves the page in, and close fades both, calls onClose and prepares
 * again when the fade ends. is_shown_interstitial_ limits this to one popup and one close at a
 * time, while transitionCancel_ marks a running close so that entrance tweens stay stopped. Links
 * followed in the page arrive at onRequest, which can also close the popup.
 */
#include "game/plugin/ads/interstitial.h"

#include "engine/anim/easing.h"
#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/native/native.h"
#include "game/app.h"
#include "game/modu/wrapped_calls.h"
#include "game/plugin/ads/webview_ads.h"

namespace game {

Interstitial::Interstitial(AdsContext& ctx) : ctx_(ctx) {}

Interstitial::~Interstitial() {
    *alive_ = false;
    if (auto g = group_.get()) g->removeSelf();
}

eng::WebViews& Interstitial::web() { return ctx_.app.platform().native().web(); }

double Interstitial::pageX() const { return ctx_.app.settings.W * 0.5 - 1; }

// With a height of 960 this gives 480 + 102 = 582, and 580 on Android.
double Interstitial::pageY() const {
    double y = ctx_.app.settings.H * 0.5 + 102;
    return ctx_.app.platform().info().platform == "android" ? y - 2 : y;
}

void Interstitial::initPage(const std::string& url, int graphicsVersion) {
    // Compared before url_ is overwritten. The same URL given again does not reload the page, and
    // the first call loads it through prepare, which also creates the view.
    const bool newPage = webview_ && url != url_;
    url_ = url;
    graphics_version_ = graphicsVersion;
    if (!webview_) prepare();
    else if (newPage) loadPage();
}

// A URL with another scheme or none, such as "ads/index.html", is looked up in the app's resource
// directory.
void Interstitial::loadPage() {
    bool remote = eng::urlScheme(url_) == "http" || eng::urlScheme(url_) == "https";
    if (remote) web().request(*webview_, url_);
    else web().request(*webview_, url_, eng::BaseDir::Resource);
}

void Interstitial::prepare(const std::string&, const AdOption&) {
    auto& display = ctx_.app.engine().display();
    // While a popup is up, its effect group is part of what the player sees and must stay; only an
    // unused one is removed.
    if (auto old = effect_group_.get(); old && !is_shown_interstitial_) old->removeSelf();
    effect_group_ = display.newGroup();
    prepared_ = true;
    const double outOfSight = 2 * ctx_.app.settings.W;
    // webview_ and fade_ are set together, and show and close rely on it: they use fade_ after
    // testing webview_ alone. The listener is in place before the first load, so it hears that
    // load's requests too.
    if (!webview_) {
        webview_ = web().create(outOfSight, pageY(), kWidth, kHeight, !ctx_.app.platform().info().isSimulator);
        web().setRequestListener(*webview_, [this](const eng::WebRequest& r) { onRequest(r); });
        fade_ = std::make_unique<WebViewFade>(ctx_.app.engine().timers(), web());
        loadPage();
        return;
    }
    // A view kept from the last popup is parked at twice the screen width, which is 1280 for a
    // width of 640, and gets back the alpha that the closing fade took.
    if (auto* v = web().get(*webview_)) {
        v->x = outOfSight;
        v->y = pageY();
        v->alpha = 1;
    }
}

void Interstitial::show(const std::string&, const AdOption& given) {
    // A show while a popup is up is dropped along with its options, so the running popup keeps its
    // own onClose.
    if (is_shown_interstitial_) return;
    is_shown_interstitial_ = true;
    transitionCancel_ = false;  // a popup shown during the last one's closing fade resumes itself
    AdOption option = given;
    if (!option.has("popupImage")) option.values["popupImage"] = ctx_.app.settings.ImgDir + "ads/popup.jpg";
    if (!option.onClose) option.onClose = [] {};

    auto& engine = ctx_.app.engine();
    auto& display = engine.display();
    const auto& st = ctx_.app.settings;
    if (auto old = group_.get()) old->removeSelf();
    group_ = display.newGroup();
    // At alpha 0 the cover cannot be seen, but it stays hit-testable and its listeners return
    // true, which keeps touches beside the popup from the scene below.
    auto cover = display.newRect(group_, st.CENTER_X, st.CENTER_Y, st.W, st.H);
    cover->alpha = 0;
    cover->isHitTestable = true;
    cover->addTouchListener([](const eng::TouchEvent&) { return true; });
    cover->addTapListener([](const eng::TapEvent&) { return true; });

    if (!effect_group_.get()) effect_group_ = display.newGroup();
    std::string image = option.values["popupImage"].get<std::string>();
    if (auto frame = display.newImage(effect_group_, image)) {
        frame->x = st.CENTER_X;
        frame->y = st.CENTER_Y;
    }
    if (auto close = display.newImage(effect_group_, st.ImgDir + "ui/ads/interstitial/close.png")) {
        close->x = st.CENTER_X + kWidth / 2 - 10;
        close->y = st.CENTER_Y - 300;
        close->addTapListener([this](const eng::TapEvent&) {
            remove();
            return true;
        });
    }
    group_->insert(effect_group_);
    effect_group_->x = st.CENTER_X;  // scaled about its centre
    effect_group_->y = st.CENTER_Y;
    // Undoes the group's move for its children, so nothing shifts on the screen: with CENTER_X at
    // 320 the frame goes from 320 to 0 inside a group that now stands at 320.
    for (std::size_t i = 0; i < effect_group_->numChildren(); ++i) {
        auto child = effect_group_->child(i);
        child->x -= st.CENTER_X;
        child->y -= st.CENTER_Y;
    }

    auto& tweens = engine.tweens();
    std::weak_ptr<bool> alive = alive_;
    // Entrance tweens resume themselves when someone pauses every tween, unless a close runs.
    auto selfResuming = [this, alive, &tweens](eng::TweenParams p, bool from, eng::Ref<eng::DisplayObject> target) {
        // onPause has to be set before the tween exists, so it shares a handle that is filled in
        // once the tween has been started.
        auto handle = std::make_shared<eng::TweenHandle>();
        p.tag = kTag;
        p.onPause = [this, alive, handle, &tweens](eng::Ref<eng::DisplayObject>) {
            if (!alive.expired() && !transitionCancel_) tweens.resume(*handle);
        };
        *handle = from ? wrapped::from(target, std::move(p)) : wrapped::to(target, std::move(p));
    };
    // The web view does not scale or move with the group, so it stays off screen until the
    // entrance is complete. The view may be gone by then, hence the checks.
    auto pageIn = [this, alive](eng::Ref<eng::DisplayObject>) {
        if (alive.expired() || !webview_) return;
        if (auto* v = web().get(*webview_)) {
            v->x = pageX();
            v->y = pageY();
        }
    };
    eng::TweenParams entrance;
    entrance.time = 100;
    entrance.transition = eng::easing::outBack;
    entrance.onComplete = pageIn;
    if (graphics_version_ == 1) {
        entrance.xScale = 0.1;
        entrance.yScale = 0.1;
        // The page may still be fading out with the last popup.
        if (webview_) fade_->cancel();
        if (auto* v = webview_ ? web().get(*webview_) : nullptr) v->alpha = 1;
    } else {
        entrance.alpha = 0;
        if (webview_) fade_->start(*webview_, 1, 100);
    }
    selfResuming(entrance, true, effect_group_);
    eng::TweenParams whole;
    whole.time = 300;
    whole.alpha = 0;
    selfResuming(whole, true, group_);

    onClose_ = option.onClose;
    eng::Event e("interstitial", {{"name", "interstitial"}, {"type", "interstitial"}, {"phase", "showed"}, {"image", image},
                                  {"ads_option", option.values}});
    e.target = InterstitialShowed{group_, this, option};
    dispatchEvent(e);
}

void Interstitial::remove(const std::string&, const AdOption&) { close(); }

void Interstitial::close() {
    // One close per popup: a second one (during the closing fade) would call onClose again and
    // give back a hide of the layer that somebody else holds.
    if (!is_shown_interstitial_) return;
    // Raised before the tweens are cancelled, so that onPause does not resume an entrance while
    // the popup is closing.
    transitionCancel_ = true;
    auto& engine = ctx_.app.engine();
    engine.tweens().cancelTag(kTag);
    if (webview_) fade_->start(*webview_, 0, 220);
    if (group_.get()) {
        std::weak_ptr<bool> alive = alive_;
        // The fading popup is the tween's alone: a show during the fade builds a popup of its own.
        eng::Ref<eng::Group> closing = group_;
        group_ = {};
        effect_group_ = {};
        prepared_ = false;
        eng::TweenParams out;
        out.alpha = 0;
        out.time = 230;
        out.transition = eng::easing::inBack;
        out.onComplete = [this, alive, closing](eng::Ref<eng::DisplayObject>) {
            if (alive.expired()) return;
            if (auto c = closing.get()) c->removeSelf();
            if (is_shown_interstitial_) return;  // the next popup is already up
            transitionCancel_ = false;
            prepare();
        };
        // Not through the wrappers: their default tag is the scene's, and a scene change that onClose
        // starts would stop this fade and leave the popup over the screen.
        engine.tweens().to(closing, std::move(out));
    }
    // Cleared before onClose_ runs, so the callback can open the next popup at once; show would
    // return early otherwise.
    is_shown_interstitial_ = false;
    ++showCounter_;
    // The count is not set back here: once it has reached 3, each further close loads the page
    // again.
    if (showCounter_ >= 3 && webview_) loadPage();
    if (onClose_) onClose_();
    dispatchEvent(eng::Event("interstitial", {{"name", "interstitial"}, {"type", "interstitial"}, {"phase", "closed"}}));
}

// Moves the group out of sight without closing it. The shown flag and onClose_ stay as they are,
// so reveal only has to put the group back at 0, 0.
void Interstitial::unreveal(const std::string&) {
    if (auto g = group_.get()) {
        g->x = 2 * ctx_.app.settings.W;
        g->y = 2 * ctx_.app.settings.H;
    }
}

void Interstitial::reveal(const std::string&, const AdOption&) {
    if (auto g = group_.get()) {
        g->x = 0;
        g->y = 0;
    }
}

void Interstitial::onRequest(const eng::WebRequest& request) {
    if (request.type != "link") return;
    const std::string& url = request.url;
    // A link without "html#" leads out of the page. Of those inside it, "index.html#close" closes
    // the popup and "index.html#top" does nothing here.
    if (url.find("html#") == std::string::npos) {
        dispatchEvent(eng::Event("ads-link", {{"name", "ads-link"}}));
        // Closing comes first, so onClose has run before the app may leave for the browser. The
        // popup closes even when the link is then ignored.
        close();
        if (openableOutsideLink(url)) ctx_.app.platform().native().openURL(url);
        else ctx_.log("house ad link with a scheme that does not open: ignored");
        return;
    }
    if (url.find("close") != std::string::npos) close();
}

} // namespace game
