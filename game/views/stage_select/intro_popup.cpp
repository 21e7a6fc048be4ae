/*
 * Builds the introduction over a veil, fades it in and leaves the rest to the close picture's
 * listener. It doesn't check the flag itself, so the caller decides whether to open it.
 */
#include "game/views/stage_select/intro_popup.h"

#include "game/app.h"
#include "game/models/tutorial.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/views/stage_select/popup_veil.h"

namespace game {

eng::Ref<eng::Group> IntroPopup::create(eng::Ref<eng::Group> group, Tutorial& tutorial, std::function<void()> onOpen,
                                        std::function<void()> onClose) {
    auto& a = app();
    auto popup = a.engine().display().newGroup(group);
    popup->name = "IntroPopup";
    makePopupVeil(popup);
    loadPositioned("ui/intro/popup.png", popup);
    auto close = loadPositioned("ui/intro/close.png", popup);
    popup->alpha = 0;
    if (onOpen) onOpen();
    eng::TweenParams fade;
    fade.alpha = 1;
    fade.time = a.settings.FADE_TIME;
    wrapped::to(popup, std::move(fade));
    eng::Ref<eng::Group> self = popup;
    // Held as a bare pointer, so the tutorial must outlive the popup's close picture.
    Tutorial* flags = &tutorial;
    close->addTapListener([self, flags, onClose](const eng::TapEvent&) {
        // Cleared before onClose runs, so that callback already sees the new state.
        flags->clear(kFlag);  // saves
        if (auto p = self.get()) p->removeSelf();
        if (onClose) onClose();
        auto& app = game::app();
        app.sound.playOnce(app.settings.AudioDir + "se/0button.mp3");
        return true;
    });
    return popup;
}

} // namespace game
