// What the views of the stage kit share: the content size, the button sound, the veil that
// popups lay under their pictures, and the switch of the resume interstitial that popups turn
// off while they are open. Not a view itself.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"

#include <functional>

namespace game::kit {

constexpr double W = 640, H = 1136;
constexpr double CENTER_X = W / 2, CENTER_Y = H / 2;

// The resume interstitial as the kit's popups switch it; empty members do nothing.
struct ResumeSwitch {
    std::function<void()> toDisable, toEnable;
    void off() const { if (toDisable) toDisable(); }
    void on() const { if (toEnable) toEnable(); }
};

// "se/0button.mp3" once.
void playButtonSound();
// A black full-screen veil at 0.8 on which taps and touches stop.
eng::Ref<eng::Rect> newVeil(eng::Ref<eng::Group> parent);
// The desktop simulator, where the kit's debug rectangles show.
bool isSimulator();

} // namespace game::kit
