#include "game/views/exit_popup.h"

#include "game/app.h"
#include "game/config/scene_names.h"
#include "game/shell/return_true.h"
#include "game/plugin/ads/ads.h"
#include "game/shell/shell_pictures.h"

namespace game {

ExitPopup::ExitPopup(App& app, ShellPictures& pictures, Ads& ads) : app_(app), ads_(ads) {
    auto& display = app.engine().display();
    const auto& s = app.settings;
    group_ = display.newGroup();
    group_->isVisible = false;
    auto cover = display.newRect(group_, s.CENTER_X, s.CENTER_Y, s.W, s.H);
    cover->setFillColor(0, 0, 0);
    cover->alpha = 0.8;
    blockTouches(cover);
    bg = pictures.place("ui/exit/bg.png", group_);
    cancel = pictures.place("ui/exit/cancel.png", group_);
    exit = pictures.place("ui/exit/exit.png", group_);
    cancel->addTapListener([this](const eng::TapEvent&) {
        hide();
        return true;
    });
    exit->addTapListener([this](const eng::TapEvent&) {
        app_.platform().native().requestExit();
        return true;
    });
}

bool ExitPopup::overResult() const { return app_.composer().overlaySceneName() == scene_names::kResultOverlay; }

void ExitPopup::show() {
    group_->isVisible = true;
    group_->toFront();
    ads_.hide();
    if (overResult()) ads_.remove("game_end");
}

// Only a popup that was up gives the adverts back: a hide before every change must not undo
// hides that others hold, nor bring the result overlay's advert back during a change.
void ExitPopup::hide() {
    const bool wasShown = group_->isVisible;
    group_->isVisible = false;
    if (!wasShown) return;
    ads_.display();
    if (!overResult()) return;
    AdOption o;
    o.values = {{"x", 90}, {"y", 386}, {"width", 459}, {"height", 382}, {"service", "nend"}, {"return_obj", true}};
    ads_.show("game_end", o);
}

} // namespace game
