// The frame of a popup interstitial: when the ad layer says an interstitial showed in a popup
// (AdMob's rectangle, InMobi's native ad, the house interstitial) it hands over the popup's
// group, into which this puts the background picture, the dog that alternates its two frames
// every 550 ms, and the close picture. A tap on close runs the advert's close action, stops the
// dog and closes the popup through its adapter; a popup that goes some other way stops the dog too.
#pragma once
#include "engine/anim/timers.h"
#include "engine/core/dispatcher.h"
#include "engine/display/group.h"
#include "game/modu/ex_image.h"

#include <functional>
#include <string>

namespace game {

class App;
class Ads;

class PopupInterstitialFrame {
public:
    static constexpr double kDogFrameTime = 550;  // ms

    PopupInterstitialFrame(App& app, Ads& ads);
    ~PopupInterstitialFrame();

private:
    // What a "showed" event offers the frame, whichever adapter raised it.
    struct Popup {
        eng::Ref<eng::Group> group;
        std::string image;
        std::function<void()> onClose, remove;
    };
    static bool popupOf(const eng::Event& e, Popup& out);
    void build(const Popup& popup);
    eng::TimerHandle beatDog(ExImage dog);

    App& app_;
    Ads& ads_;
    int listener_ = 0;
};

} // namespace game
