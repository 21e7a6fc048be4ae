// The frame of a popup interstitial: when the ad layer shows an interstitial in a popup it
// hands over the popup's group, into which this puts the background picture, the dog that
// alternates its two frames every 550 ms, and the close picture. A tap on close runs the
// advert's close action, stops the dog and removes the interstitial through its adapter.
#pragma once
#include "engine/anim/timers.h"

#include <cstdint>

namespace game {

class App;
class AdsStandIn;
struct AdEvent;

class PopupInterstitialFrame {
public:
    static constexpr double kDogFrameTime = 550;  // ms

    PopupInterstitialFrame(App& app, AdsStandIn& ads);
    ~PopupInterstitialFrame();

private:
    void build(const AdEvent& e);

    App& app_;
    AdsStandIn& ads_;
    std::uint64_t listener_ = 0;
};

} // namespace game
