/*
 * Builds an overlay with two tabs over a dark veil: a web view of the app list, and developer
 * pictures with two link buttons. The page address is worked out when the scene is made. Show
 * "will" then builds the views and hides the adverts, hide "will" brings the adverts back, and
 * hide "did" removes the views and drops the close callback. Both tabs are built together, and
 * selectTab switches which of them can be seen. The web view is held as an id where 0 stands for
 * none, so close and clear can both let go of it.
 */
#include "game/scenes/cross_promotion.h"

#include "engine/core/engine.h"
#include "game/modu/link_checks.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/url_encoding.h"
#include "game/plugin/ads/webview_ads.h"

namespace game {

namespace {

// What selectTab shows for the developer tab. The names have to match the list in build; "bg" and
// "close" are absent here, so they stay visible on both tabs.
const char* const kDeveloperPictures[] = {"developer", "dev_image", "twitter", "line"};

eng::Native& native() { return app().platform().native(); }
eng::WebViews& web() { return native().web(); }

} // namespace

CrossPromotionScene::CrossPromotionScene(RoadPtr road) : road_(std::move(road)) {
    auto& a = app();
    // A platform name that cannot be encoded leaves the platform parameter empty; the address is
    // still built.
    address_ = appListAddress(a.settings.urlBase, a.settings.projectName,
                              url_encode(a.platform().info().platformName).value_or(""));
}

void CrossPromotionScene::open(eng::SceneManager& composer, RoadPtr road, std::function<void()> onClose) {
    // The callback is stored before the overlay is shown, and clear() does not touch it, so it
    // survives the rebuild in show "will". It serves one showing, since hide "did" drops it.
    if (auto* s = dynamic_cast<CrossPromotionScene*>(composer.loadScene(kName))) s->onClose_ = std::move(onClose);
    eng::SceneOptions o;
    o.isModal = true;
    road->showOverlay(kName, o);
}

std::string CrossPromotionScene::appListAddress(const std::string& urlBase, const std::string& projectName,
                                                const std::string& encodedPlatform) {
    auto scheme = urlBase.find("://");
    // The search for the end of the host starts behind the "://". After "https" that mark is at 5
    // and the search starts at 8; from 5 it would stop at the mark's own slash. With no mark or no
    // path, urlBase is used whole.
    auto hostEnd = scheme == std::string::npos ? std::string::npos : urlBase.find('/', scheme + 3);
    std::string origin = hostEnd == std::string::npos ? urlBase : urlBase.substr(0, hostEnd);
    return origin + "/zarto/jisha_kaiyu/get.php?id=" + projectName + "&platform=" + encodedPlatform;
}

void CrossPromotionScene::show(const eng::SceneEvent& e) {
    if (e.phase != "will") return;
    clear();
    build();
    road_->hideAds();
    adsHidden_ = true;
}

void CrossPromotionScene::hide(const eng::SceneEvent& e) {
    // The flag pairs this with the hideAds in show, so the adverts are brought back once for each
    // time they were hidden.
    if (e.phase == "will" && adsHidden_) {
        adsHidden_ = false;
        road_->displayAd();
    }
    if (e.phase == "did") {
        clear();
        onClose_ = nullptr;
    }
}

void CrossPromotionScene::build() {
    auto& a = app();
    const auto& s = a.settings;
    veil_ = a.engine().display().newRect(view(), s.CENTER_X, s.CENTER_Y, s.W, s.H);
    veil_->setFillColor(0, 0, 0, 1);
    veil_->alpha = 0.8;
    std::vector<ImageSetEntry> list;
    for (auto name : {"bg", "developer", "self", "dev_image", "twitter", "line", "close"})
        list.push_back("ui/self_ads/" + std::string(name) + ".png");
    pictures_ = ExImage::createGroups(list, view());
    buildWebView();
    // The tabs are 240 wide and their centres 240 apart, so they meet at W / 2 and together span
    // 480, the width of the web view.
    tabSelf_ = buildTab(s.W / 2 - 120, false);
    tabDeveloper_ = buildTab(s.W / 2 + 120, true);
    // Sets the visibility of the pictures and the web view, so both have to exist by now.
    selectTab(false);
    buildDeveloperButtons();
    pictures_["close"]->addTapListener([this](const eng::TapEvent&) {
        close();
        return true;
    });
    cover_ = loadPositioned("ui/filter_large.png", view());
}

void CrossPromotionScene::buildWebView() {
    const auto& s = app().settings;
    bool device = !app().platform().info().isSimulator;
    webView_ = web().create(s.W / 2, s.H / 2 + 30, kWebWidth, kWebHeight, device);
    web().request(webView_, address_);
    web().setRequestListener(webView_, [this](const eng::WebRequest& r) { onPageRequest(r); });
}

// A followed link leaves the game (only for web and store addresses) and the list comes back.
void CrossPromotionScene::onPageRequest(const eng::WebRequest& request) {
    if (request.type != "link") return;
    if (openableOutsideLink(request.url)) native().openURL(request.url);
    web().request(webView_, address_);
}

eng::Ref<eng::Rect> CrossPromotionScene::buildTab(double x, bool developer) {
    bool simulator = app().platform().info().isSimulator;
    auto tab = app().engine().display().newRect(view(), x, 180, 240, 100);
    tab->name = developer ? "tabDeveloper" : "tabSelf";
    tab->setFillColor(1, 0, 0, 1);
    tab->alpha = simulator ? 0.3 : 0;
    tab->isHitTestable = true;
    tab->addTapListener([this, developer](const eng::TapEvent&) {
        selectTab(developer);
        playButton();
        return true;
    });
    return tab;
}

void CrossPromotionScene::selectTab(bool developer) {
    developerTab_ = developer;
    pictures_["self"]->isVisible = !developer;
    if (auto* v = web().get(webView_)) v->isVisible = !developer;
    for (auto name : kDeveloperPictures) pictures_[name]->isVisible = developer;
}

void CrossPromotionScene::buildDeveloperButtons() {
    for (auto [name, page] : {std::pair{"twitter", "twitter.php"}, std::pair{"line", "line.php"}}) {
        // The page name is appended as it is, so the slash before it has to come from urlBase.
        std::string url = app().settings.urlBase + page;
        pictures_[name]->addTapListener([this, url](const eng::TapEvent&) {
            // On the own-apps tab the tap is left unhandled.
            if (!developerTab_) return false;
            native().openURL(url);
            playButton();
            return true;
        });
    }
}

void CrossPromotionScene::close() {
    if (webView_) web().remove(webView_);
    webView_ = 0;
    // Hiding the overlay can lead to hide "did", which empties onClose_. So the callback is moved
    // out first and run last, after the overlay has been told to hide.
    auto onClose = std::move(onClose_);
    onClose_ = nullptr;
    if (manager()->overlaySceneName() == name()) manager()->hideOverlay();
    playButton();
    if (onClose) onClose();
}

void CrossPromotionScene::clear() {
    if (webView_) web().remove(webView_);
    webView_ = 0;
    for (auto& [key, obj] : pictures_)
        if (auto o = obj.object().get()) o->removeSelf();
    pictures_.clear();
    for (auto* r : {&veil_, &tabSelf_, &tabDeveloper_})
        if (auto o = r->get()) o->removeSelf();
    veil_ = tabSelf_ = tabDeveloper_ = {};
    if (auto c = cover_.get()) c->removeSelf();
    cover_ = {};
    developerTab_ = false;
}

void CrossPromotionScene::playButton() { app().sound.playOnce(app().settings.AudioDir + "se/0button.mp3"); }

} // namespace game
