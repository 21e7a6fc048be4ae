/*
 * Opens a dark popup with two link buttons and a close button, and suspends the web view and the
 * adverts meanwhile. show builds the content and hides both; hide brings them back and drops the
 * group, so an instance can be opened just once. The webview id has to be set before show and kept
 * until hide, since both look the view up by it.
 */
#include "game/views/developer_popup.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/ex_image.h"
#include "game/shell/return_true.h"

namespace game {

std::shared_ptr<DeveloperPopup> DeveloperPopup::create(eng::Ref<eng::Group> group, RoadPtr road) {
    // The constructor is private, so make_shared cannot reach it. The shared owner is needed for
    // weak_from_this in build.
    std::shared_ptr<DeveloperPopup> p(new DeveloperPopup());
    p->road_ = std::move(road);
    p->group_ = app().engine().display().newGroup(group);
    p->group_->name = "DeveloperPopup";
    return p;
}

void DeveloperPopup::show() {
    if (shown_ || !group_) return;
    shown_ = true;
    build();
    setWebviewVisible(false);
    road_->hideAds();
}

void DeveloperPopup::hide() {
    if (!shown_) return;
    shown_ = false;
    setWebviewVisible(true);
    road_->displayAd();
    // The group may already have gone with its parent; the web view and the adverts are given back
    // either way.
    if (auto g = group_.get()) g->removeSelf();
    group_ = {};
}

void DeveloperPopup::build() {
    auto& a = app();
    const auto& s = a.settings;
    auto veil = a.engine().display().newRect(group_, s.CENTER_X, s.CENTER_Y, s.W, s.H);
    veil->setFillColor(0, 0, 0, 1);
    veil->alpha = 0.8;
    blockTouches(veil);
    auto pics = ExImage::createGroups({std::string("ui/developer/bg.png"), std::string("ui/developer/twitter.png"),
                                       std::string("ui/developer/line.png"), std::string("ui/developer/close.png")},
                                      group_);
    std::string base = s.urlBase;
    pics["twitter"]->addTapListener([base](const eng::TapEvent&) {
        app().platform().native().openURL(base + "twitter.php");
        return true;
    });
    pics["line"]->addTapListener([base](const eng::TapEvent&) {
        app().platform().native().openURL(base + "line.php");
        return true;
    });
    // Weak, so the button does not own the popup: the creator must hold the shared_ptr, or a close
    // tap does nothing. The locked self keeps the object alive through hide.
    std::weak_ptr<DeveloperPopup> weak = weak_from_this();
    pics["close"]->addTapListener([weak](const eng::TapEvent&) {
        if (auto self = weak.lock()) self->hide();
        return true;
    });
}

void DeveloperPopup::setWebviewVisible(bool on) {
    if (auto* v = app().platform().native().web().get(webview)) v->isVisible = on;
}

} // namespace game
