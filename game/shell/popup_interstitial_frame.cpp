#include "game/shell/popup_interstitial_frame.h"

#include "game/app.h"
#include "game/modu/ex_image.h"
#include "game/shell/services_stand_in.h"

namespace game {

PopupInterstitialFrame::PopupInterstitialFrame(App& app, AdsStandIn& ads) : app_(app), ads_(ads) {
    listener_ = ads_.addEventListener([this](const AdEvent& e) {
        if (e.name() == "interstitial" && e.phase() == "showed" && e.group) build(e);
    });
}

PopupInterstitialFrame::~PopupInterstitialFrame() { ads_.removeEventListener(listener_); }

void PopupInterstitialFrame::build(const AdEvent& e) {
    const auto& s = app_.settings;
    newImage(e.group, e.data.value("image", ""), s.CENTER_X, s.CENTER_Y);
    ExImage dog = ExImage::create({"ui/ads/interstitial/1.png", "ui/ads/interstitial/2.png"}, e.group);
    dog->name = "犬";
    eng::TimerHandle beat = dog.play(kDogFrameTime, 0, std::vector<std::string>{"1", "2"});
    auto close = app_.positions.loadPositioned("ui/ads/interstitial/close.png", e.group);
    close->addTapListener([this, onClose = e.onClose, remove = e.remove, beat](const eng::TapEvent&) {
        if (onClose) onClose();
        app_.engine().timers().cancel(beat);
        if (remove) remove();
        return true;
    });
}

} // namespace game
