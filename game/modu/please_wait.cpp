/*
 * Puts up one panel and fades it in and out with tweens. group_ carries the state: show does
 * nothing while it is set, hide does nothing while it is empty, and faded empties it once the
 * fade-out ends. Both directions go through fade, which guards the tween against outside pauses
 * and cancels.
 */
#include "game/modu/please_wait.h"

#include "engine/anim/easing.h"
#include "game/app.h"
#include "game/modu/transition.h"

namespace game {

void PleaseWait::show() {
    if (group_) return;
    auto& display = app_.engine().display();
    const double cx = app_.settings.W / 2, cy = app_.settings.H / 2;
    group_ = display.newGroup();
    auto panel = display.newRoundedRect(group_, cx, cy, 350, 150, 10);
    panel->setFillColor(70 / 255.0, 76 / 255.0, 106 / 255.0);
    eng::TextOptions text;
    text.text = app_.translation.get("しばらくお待ちください...");
    text.x = cx;
    text.y = cy;
    text.font = app_.settings.NormalFont;
    text.fontSize = 24;
    display.newText(group_, text);
    group_->alpha = 0;

    eng::TweenParams in;
    in.alpha = 1;
    in.time = 300;
    in.transition = eng::easing::outBack;
    in.tag = kTag;
    fadeIn_ = fade(in, [](eng::Ref<eng::DisplayObject> target) {
        if (target) target->alpha = 1;
    });
}

eng::TweenHandle PleaseWait::fade(eng::TweenParams p, End end) {
    // onPause needs the tween's handle, which exists only after transition::to has returned, so
    // the callback shares a box that is filled afterwards.
    auto handle = std::make_shared<eng::TweenHandle>();
    p.onPause = [this, handle](eng::Ref<eng::DisplayObject>) { app_.engine().tweens().resume(*handle); };
    // The flag marks hide's own cancel of the fade-in. Without it, end would set alpha to 1 and
    // the fade-out would start with a jump.
    p.onCancel = [this, end](eng::Ref<eng::DisplayObject> target) {
        if (!cancellingOwn_) end(target);
    };
    p.onComplete = end;
    *handle = transition::to(group_, p);
    return *handle;
}

void PleaseWait::faded(eng::Ref<eng::DisplayObject> target) {
    if (target) target->removeSelf();
    if (group_ == target) group_ = {};
}

void PleaseWait::hide() {
    if (!group_) return;
    cancellingOwn_ = true;
    app_.engine().tweens().cancel(fadeIn_);  // the fade-out takes over from the alpha reached
    cancellingOwn_ = false;
    eng::TweenParams out;
    out.alpha = 0;
    out.time = 200;
    out.transition = eng::easing::inBack;
    out.tag = kTag;
    fade(out, [this](eng::Ref<eng::DisplayObject> target) { faded(target); });
}

void showModal() { app().loadingModal.show(); }
void hideModal() { app().loadingModal.hide(); }

} // namespace game
