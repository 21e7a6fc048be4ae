/*
 * Creates the screen-wide dark rectangle that popups put in their group first, beneath their
 * pictures.
 */
#include "game/views/stage_select/popup_veil.h"

#include "game/app.h"

namespace game {

eng::Ref<eng::Rect> makePopupVeil(eng::Ref<eng::Group> group, std::function<void()> onTap) {
    const auto& s = app().settings;
    auto veil = app().engine().display().newRect(group, s.CENTER_X, s.CENTER_Y, s.W, s.H);
    veil->setFillColor(0, 0, 0, 0.8);
    veil->name = "veil";
    veil->addTouchListener([](const eng::TouchEvent&) { return true; });
    // Returns true even without onTap, so the tap ends here either way.
    veil->addTapListener([onTap](const eng::TapEvent&) {
        if (onTap) onTap();
        return true;
    });
    return veil;
}

} // namespace game
