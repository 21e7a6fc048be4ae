/*
 * Shows a dialog with one or two picture buttons above a veil that swallows touches, and hands
 * larger requests to a platform alert function. showAlert builds the veil and groups, wires the
 * buttons and then starts the opening tweens. A tapped button dims first, then the listener runs,
 * then close fades the group and removes it together with the veil. The group's data keeps the
 * dialog object alive, while the button and event listeners reach it through weak pointers.
 */
#include "game/modu/image_alert.h"

#include "engine/anim/easing.h"
#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/positions.h"
#include "game/modu/transition.h"

namespace game {

namespace {

constexpr double kVeilAlpha = 0.8;
// Compared with the measured width of the first label, and only when there are two buttons.
constexpr double kWideFirstLabel = 210;
// The dialog's fades are its own: a scene change that cancels the scene's tweens must not leave
// the dialog and its veil up, swallowing every touch.
constexpr const char* kTag = "__imageAlert";

// The text may come back empty; callers that use the result test it first.
eng::Ref<eng::Text> label(eng::Ref<eng::Group> parent, const std::string& text, double size, double x, double y) {
    eng::TextOptions o;
    o.text = text;
    o.x = x;
    o.y = y;
    o.font = app().settings.NormalFont;
    o.fontSize = size;
    o.align = eng::TextAlign::Center;
    auto t = newText(parent, o);
    if (t) t->setFillColor(0, 0, 0);
    return t;
}

} // namespace

void ImageAlertDialog::close() {
    // Set before the event goes out, because a listener of that event may call close again and
    // must return here.
    if (closing_) return;
    closing_ = true;
    // The dialog's own listener answers this same event by calling close, so it is taken off
    // before the dispatch.
    events_.removeEventListener(ownRemoveListener_);
    // An exception from a listener is printed and dropped so that the fade below still starts.
    // With closing_ already true, no later call could take the veil away.
    try {
        eng::Event removed("display-remove");
        removed.target = shared_from_this();
        events_.dispatchEvent(removed);
    } catch (const std::exception& e) {
        print({std::string(e.what())});
    }
    eng::TweenParams fade;
    fade.alpha = 0;
    fade.time = 300;
    fade.tag = kTag;
    // Copied so that the callback does not depend on the dialog object. The veil itself does not
    // fade: it stays, still catching touches, until the group's 300 ms are over.
    auto veil = veil_;
    fade.onComplete = [veil](eng::Ref<eng::DisplayObject> group) {
        if (group) group->removeSelf();
        if (veil) veil->removeSelf();
    };
    // A dialog already gone from the display still takes its veil with it.
    if (!transition::with(transition::to, group_, fade).valid()) {
        if (group_) group_->removeSelf();
        if (veil_) veil_->removeSelf();
    }
}

ImageAlert::ImageAlert(NativeShowAlert native) : cachedNativeShowAlert_(std::move(native)) {
    // app() is asked when an alert is shown, not when the ImageAlert is constructed.
    if (!cachedNativeShowAlert_)
        cachedNativeShowAlert_ = [](const std::string& title, const std::string& message) {
            app().platform().native().alerts().show(title, message, {});
        };
}

std::shared_ptr<ImageAlertDialog> ImageAlert::showAlert(const std::string& title, const std::string& message,
                                                        std::vector<std::string>& labels, Listener listener,
                                                        bool useNative) {
    // Runs before the choice below, so the caller's list is changed even when the platform's alert
    // is used.
    for (auto& l : labels)
        if (l == "【OK】") l = "OK";
    if (useNative || labels.size() >= 3) {
        cachedNativeShowAlert_(title, message);
        return nullptr;
    }
    auto& display = app().engine().display();
    const auto& s = app().settings;
    auto dialog = std::make_shared<ImageAlertDialog>();

    // The veil has no parent group, so removing the dialog's group does not remove it; close has
    // to do both.
    dialog->veil_ = display.newRect({}, s.CENTER_X, s.CENTER_Y, s.W, s.H);
    dialog->veil_->setFillColor(0, 0, 0);
    dialog->veil_->alpha = 0;
    // Asked for explicitly, since the veil starts at alpha 0 and has to catch touches before it
    // can be seen.
    dialog->veil_->isHitTestable = true;
    dialog->veil_->addTapListener([](const eng::TapEvent&) { return true; });
    dialog->veil_->addTouchListener([](const eng::TouchEvent&) { return true; });

    // Everything in the dialog is placed relative to the content centre, so a y of -240 lies 240
    // above it. The inner popup_ unfolds on opening, while the outer group fades on closing.
    dialog->group_ = display.newGroup();
    dialog->group_->x = s.CENTER_X;
    dialog->group_->y = s.CENTER_Y;
    dialog->popup_ = display.newGroup(dialog->group_);
    newImage(dialog->popup_, s.ImgDir + "native/bg.png", 0, 0);

    label(dialog->popup_, title, 30, 0, -240);
    eng::TextOptions body;
    body.text = message;
    body.y = -150;
    body.width = 400;
    body.font = s.NormalFont;
    body.fontSize = 30;
    body.align = eng::TextAlign::Center;
    if (auto t = newText(dialog->popup_, body)) t->setFillColor(0, 0, 0);

    if (labels.size() == 2) {
        auto first = addButton(*dialog, "native/play_button.png", 1, 125, labels[0], 30, -5, 1);
        addButton(*dialog, "native/close_button.png", 2, 245, labels[1], 30, 0, 1);
        // A long first label sits a little higher on a stretched button.
        if (first && first->measured().width > kWideFirstLabel) {
            // Only the text moves, from 125 - 5 = 120 up to 125 - 8 = 117; the picture stays at
            // 125 and is widened. A label exactly 210 wide is left alone.
            first->y = 125 - 8;
            dialog->buttons_.front()->xScale = 1.3;
        }
    } else {
        // An empty list of labels still gives one button, so the dialog can always be answered.
        addButton(*dialog, "native/close_button.png", 1, 205, labels.empty() ? "閉じる" : labels[0], 40, 0, 1.3);
    }
    for (const auto& button : dialog->buttons_) {
        std::weak_ptr<ImageAlertDialog> weak = dialog;
        button->addTapListener([weak, listener, button](const eng::TapEvent&) {
            auto d = weak.lock();
            if (!d || d->closing() || button->data().has("action")) return true;  // one answer per dialog
            // Marked before the tween starts, so a second tap on this button during the dimming is
            // ignored.
            button->data().set<std::string>("action", "clicked");
            eng::TweenParams dim;
            dim.alpha = 0.5;
            dim.time = 10;
            dim.tag = kTag;
            // Holding d strongly keeps the dialog object alive until the listener has run. The
            // listener comes before close, so it is called with the button not yet removed by the
            // dialog.
            dim.onComplete = [d, listener, button](eng::Ref<eng::DisplayObject>) {
                if (listener) listener(button);
                d->close();
            };
            transition::with(transition::to, button, dim);
            return true;
        });
    }

    std::weak_ptr<ImageAlertDialog> self = dialog;
    dialog->ownRemoveListener_ = dialog->events_.addEventListener("display-remove", [self](const eng::Event& e) {
        auto d = self.lock();
        // The pointer form of any_cast gives null for a target of another type, so such events are
        // ignored instead of throwing.
        const auto* target = std::any_cast<std::shared_ptr<ImageAlertDialog>>(&e.target);
        if (d && target && *target == d) d->close();
    });
    // The dialog lives as long as its group: its buttons' listeners hold it.
    dialog->group_->data().set("dialog", dialog);

    eng::TweenParams veilIn;
    veilIn.alpha = kVeilAlpha;
    veilIn.time = 150;
    veilIn.tag = kTag;
    transition::with(transition::to, dialog->veil_, veilIn);
    dialog->popup_->yScale = 0.01;
    eng::TweenParams unfold;
    unfold.yScale = 1;
    unfold.time = 100;
    unfold.transition = eng::easing::outQuad;
    unfold.tag = kTag;
    transition::with(transition::to, dialog->popup_, unfold);
    return dialog;
}

// The label is a sibling of the picture inside popup_, so stretching or dimming the button leaves
// its text unchanged. Buttons are appended in call order, which is why front() is the first one in
// showAlert.
eng::Ref<eng::Text> ImageAlert::addButton(ImageAlertDialog& dialog, const std::string& picture, int index, double y,
                           const std::string& text, double labelSize, double labelDy, double scale) {
    auto button = newImage(dialog.popup_, app().settings.ImgDir + picture, 0, y);
    button->xScale = scale;
    button->yScale = scale;
    button->data().set("index", index);
    dialog.buttons_.push_back(button);
    return label(dialog.popup_, text, labelSize, 0, y + labelDy);
}

} // namespace game
