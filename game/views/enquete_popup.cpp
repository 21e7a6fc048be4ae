/*
 * Shows the survey form in a native web view over a popup picture and tears both down together.
 * The web view is not part of the display group, so its id is kept in two places: the close
 * listener, and a cleanup object in the group's data for a popup that goes without a close tap.
 * Closing removes the view and the popup, starts a fading black cover and then runs onClose.
 */
#include "game/views/enquete_popup.h"

#include "engine/display/shapes.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/shell/return_true.h"
#include "game/views/stage_kit.h"

#include <memory>

namespace game {

namespace {

// An opaque black cover over everything that fades out and goes.
void fadeCover(double time) {
    auto& a = app();
    const auto& s = a.settings;
    // The empty parent keeps the cover out of the popup's group, which has already been removed
    // when this runs.
    auto cover = a.engine().display().newRect({}, s.CENTER_X, s.CENTER_Y, s.W, s.H);
    cover->setFillColor(0, 0, 0, 1);
    eng::TweenParams p;
    p.alpha = 0;
    p.time = time;
    p.tag = "enquete_cover";  // not a scene's: the scene change that may follow does not stop it
    p.onComplete = [](eng::Ref<eng::DisplayObject> o) {
        if (auto c = o.get()) c->removeSelf();
    };
    wrapped::to(cover, std::move(p));
}

} // namespace

eng::Ref<eng::Group> EnquetePopup::create(eng::Ref<eng::Group> group, std::function<void()> onClose) {
    auto& a = app();
    const auto& s = a.settings;
    auto popup = a.engine().display().newGroup(group);
    popup->name = "EnquetePopup";
    // Touches on the picture stop here and do not reach what lies beneath the popup.
    blockTouches(newImage(popup, s.ImgDir + "ui/enquete/popup.jpg", s.CENTER_X, s.CENTER_Y));
    auto& web = a.platform().native().web();
    const bool simulator = a.platform().info().isSimulator;
    const eng::WebViewId view = web.create(s.CENTER_X, s.CENTER_Y + 80, kWebWidth, kWebHeight, !simulator);
    web.request(view, s.urlBase + "enquete/form.html");
    auto close = loadPositioned("ui/enquete/close.png", popup);
    eng::Ref<eng::Group> self = popup;
    // Shared, because the listener is const and cannot change its own captures. It makes a second
    // close tap do nothing, so onClose runs once at most.
    auto closed = std::make_shared<bool>(false);
    close->addTapListener([self, view, closed, onClose](const eng::TapEvent&) {
        if (*closed) return true;
        *closed = true;
        kit::playButtonSound();
        app().platform().native().web().remove(view);
        if (auto p = self.get()) p->removeSelf();
        fadeCover(kCoverFade);
        if (onClose) onClose();
        return true;
    });
    // A popup removed with its scene takes its web view along.
    popup->data().set("webView", std::shared_ptr<void>(nullptr, [view](void*) {
        // A shared_ptr built with a custom deleter runs it even for a null pointer, so this fires
        // when the group's data is released. After a close tap the view has been removed already
        // and the same id is passed again. The hasApp test covers a group that outlives the app.
        if (hasApp()) app().platform().native().web().remove(view);
    }));
    return popup;
}

} // namespace game
