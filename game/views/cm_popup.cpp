/*
 * Lays a notice over the result screen and then requests a reward video. The constructor builds
 * the hidden parts; show decides by the play count and either calls remove or starts two fades,
 * whose callbacks lead through pictureFading and pictureIn to the video timer. Those callbacks
 * hold a raw this, so both remove and the destructor cancel the tweens and the timer.
 */
#include "game/views/cm_popup.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"

namespace game {

eng::Json CmPopup::gameEndOption() {
    return {{"x", 90}, {"y", 386}, {"width", 459}, {"height", 382}, {"service", "nend"}, {"return_obj", true}};
}

CmPopup::CmPopup(eng::Ref<eng::Group> group, kit::FrameHooks hooks) : hooks_(std::move(hooks)) {
    auto& display = app().engine().display();
    group_ = display.newGroup(group);
    group_->isVisible = false;
    veil_ = display.newRect(group_, Settings::CENTER_X, Settings::CENTER_Y, Settings::W, Settings::H);
    veil_->setFillColor(0, 0, 0, 0.8);
    veil_->alpha = 0;
    veil_->addTapListener([](const eng::TapEvent&) { return true; });
    veil_->addTouchListener([](const eng::TouchEvent&) { return true; });
    picture_ = loadPositioned("ui/ads/cm/popup.png", group_);
    picture_->alpha = 0;
}

CmPopup::~CmPopup() {
    // Deferred work refers to this object; a popup dropped unremoved must not leave it running.
    if (!hasApp()) return;
    for (auto& t : tweens_) app().engine().tweens().cancel(t);
    app().engine().timers().cancel(videoTimer_);
}

void CmPopup::show() {
    group_->isVisible = true;
    // A missing or non-integer count reads as 0, which is a multiple of any positive interval and
    // so announces.
    const auto& count = app().composer().getVariable("playCount");
    const int playCount = count.is_number_integer() ? count.get<int>() : 0;
    const int interval = app().settings.CM_VIDEO_INTERVAL;
    // The interval is tested first because a remainder by 0 is undefined. With an interval of 5,
    // count 10 announces and 11 removes.
    if (interval <= 0 || playCount % interval != 0) return remove();
    announces_ = true;
    veil_->isHitTestable = true;  // blocks the result screen while still transparent

    eng::TweenParams fade;
    fade.alpha = 1;
    fade.time = app().settings.FADE_TIME;
    fade.delay = kFadeDelay;
    // Started before the callbacks are set, so they fire for the picture alone. An alpha of 1
    // still leaves the veil see-through, as its fill has 0.8.
    tweens_.push_back(wrapped::to(veil_, fade));
    fade.onStart = [this](eng::Ref<eng::DisplayObject>) { pictureFading(); };
    fade.onComplete = [this](eng::Ref<eng::DisplayObject>) { pictureIn(); };
    tweens_.push_back(wrapped::to(picture_, fade));
}

void CmPopup::pictureFading() {
    if (!isRemoved_) hooks_.remove("game_end");
}

void CmPopup::pictureIn() {
    if (isRemoved_) return;
    // With a FADE_TIME of 500 the request comes 1300 + 500 + 3000 = 4800 ms after show.
    videoTimer_ = wrapped::after(kVideoDelay, [this](const eng::TimerEvent&) {
        if (isRemoved_) return;
        videoRequested_ = true;
        hooks_.show(kVideoSlot, eng::Json::object());
    });
}

void CmPopup::remove() {
    if (isRemoved_) return;
    // Set before the hook below runs, so a call back into remove returns at once.
    isRemoved_ = true;
    for (auto& t : tweens_) app().engine().tweens().cancel(t);
    tweens_.clear();
    app().engine().timers().cancel(videoTimer_);
    if (group_) group_->removeSelf();
    hooks_.show("game_end", gameEndOption());
}

} // namespace game
