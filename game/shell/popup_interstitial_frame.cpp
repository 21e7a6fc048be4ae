/*
 * Listens to the ad layer for as long as the object lives and, when an interstitial has showed in
 * a group, fills that group with the picture, the dog and the close button. popupOf reduces two
 * kinds of event target to one Popup, so build doesn't care which adapter raised the event. The
 * dog's timer is started before the close listener is made, because the tap has to cancel it.
 */
#include "game/shell/popup_interstitial_frame.h"

#include "game/app.h"
#include "game/modu/ex_image.h"
#include "game/modu/wrapped_calls.h"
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
        // The adapter is held as a bare pointer, so it must still exist when close is tapped.
        if (Interstitial* adapter = h->adapter) out.remove = [adapter] { adapter->remove(); };
    }
    // A target of another type leaves the group empty, and the event is then passed over.
    return bool(out.group);
}

// The dog's frames alternate until the popup goes, whichever way it goes: a popup closed by its
// adapter or the ad layer never taps the frame's close.
eng::TimerHandle PopupInterstitialFrame::beatDog(ExImage dog) {
    dog.show("1");
    eng::Timers& timers = app_.engine().timers();
    return wrapped::after(
        kDogFrameTime,
        [dog, &timers](const eng::TimerEvent& e) mutable {
            // Once the dog reports no group the timer ends itself through e.source.
            if (!dog.group()) {
                timers.cancel(e.source);
                return;
            }
            dog.show(e.count % 2 ? "2" : "1");
        },
        0);
}

void PopupInterstitialFrame::build(const Popup& popup) {
    const auto& s = app_.settings;
    newImage(popup.group, popup.image, s.CENTER_X, s.CENTER_Y);
    ExImage dog = ExImage::create({"ui/ads/interstitial/1.png", "ui/ads/interstitial/2.png"}, popup.group);
    dog->name = "犬";
    eng::TimerHandle beat = beatDog(dog);
    auto close = app_.positions.loadPositioned("ui/ads/interstitial/close.png", popup.group);
    // onClose and remove are copied into the listener, because popup refers to a local of the
    // event listener that is gone by the time of a tap.
    close->addTapListener([this, onClose = popup.onClose, remove = popup.remove, beat](const eng::TapEvent&) {
        if (onClose) onClose();
        app_.engine().timers().cancel(beat);
        if (remove) remove();
        return true;
    });
}

} // namespace game
