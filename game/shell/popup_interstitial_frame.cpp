#include "game/shell/popup_interstitial_frame.h"

#include "game/app.h"
#include "game/modu/ex_image.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/ads/interstitial.h"
#include "game/plugin/ads/popup_interstitial.h"

#include <any>

namespace game {

PopupInterstitialFrame::PopupInterstitialFrame(App& app, Ads& ads) : app_(app), ads_(ads) {
    listener_ = ads_.addEventListener([this](const eng::Event& e) {
        Popup popup;
        if (e.name == "interstitial" && e["phase"] == "showed" && popupOf(e, popup)) build(popup);
    });
}

PopupInterstitialFrame::~PopupInterstitialFrame() { ads_.removeEventListener(listener_); }

bool PopupInterstitialFrame::popupOf(const eng::Event& e, Popup& out) {
    out.image = e["image"].is_string() ? e["image"].get<std::string>() : std::string();
    if (const auto* p = std::any_cast<PopupInterstitialShowed>(&e.target)) {
        out.group = p->group;
        out.onClose = p->option.onClose;
        out.remove = p->remove;
    } else if (const auto* h = std::any_cast<InterstitialShowed>(&e.target)) {
        out.group = h->group;
        out.onClose = h->option.onClose;
        if (Interstitial* adapter = h->adapter) out.remove = [adapter] { adapter->remove(); };
    }
    return bool(out.group);
}

void PopupInterstitialFrame::build(const Popup& popup) {
    const auto& s = app_.settings;
    newImage(popup.group, popup.image, s.CENTER_X, s.CENTER_Y);
    ExImage dog = ExImage::create({"ui/ads/interstitial/1.png", "ui/ads/interstitial/2.png"}, popup.group);
    dog->name = "犬";
    eng::TimerHandle beat = dog.play(kDogFrameTime, 0, std::vector<std::string>{"1", "2"});
    auto close = app_.positions.loadPositioned("ui/ads/interstitial/close.png", popup.group);
    close->addTapListener([this, onClose = popup.onClose, remove = popup.remove, beat](const eng::TapEvent&) {
        if (onClose) onClose();
        app_.engine().timers().cancel(beat);
        if (remove) remove();
        return true;
    });
}

} // namespace game
