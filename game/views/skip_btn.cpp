/*
 * Keeps a skip picture and a tap filter in one group and switches them as a pair: showing calls
 * the filter's disableTap and starts the blink, hiding calls enableTap and stops it. Copies of the
 * button share one state block, which the tap listener holds only weakly. A tap goes through
 * tapped(), which hides the button before it runs the listener.
 */
#include "game/views/skip_btn.h"

#include "engine/anim/easing.h"
#include "engine/anim/tweens.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/views/stage_kit.h"

namespace game {

SkipBtn SkipBtn::create(eng::Ref<eng::Group> group, Stage* stage) {
    SkipBtn b;
    b.s_ = std::make_shared<State>();
    auto& s = *b.s_;
    s.group = app().engine().display().newGroup(group);
    s.filter = TapFilter::create(s.group, true);
    s.picture = loadPositioned("ui/stage/skip.png", s.group);
    s.picture->isVisible = false;
    s.stageModel = stage;
    std::weak_ptr<State> weak = b.s_;
    s.picture->addTapListener([weak](const eng::TapEvent&) {
        if (auto st = weak.lock()) tapped(st);
        return false;
    });
    return b;
}

void SkipBtn::show(std::optional<int> animId, std::function<void()> onSkip) {
    // An empty onSkip leaves the listener of an earlier call in place.
    if (onSkip) s_->skipListener = std::move(onSkip);
    // An animId without a stage model counts as locked, so the picture stays hidden.
    bool visible = !animId || (s_->stageModel && s_->stageModel->isUnlockedEnding(*animId));
    showPicture(*s_, visible);
}

void SkipBtn::showHidden(std::function<void()> onSkip) {
    if (onSkip) s_->skipListener = std::move(onSkip);
    showPicture(*s_, false);
}

void SkipBtn::showPicture(State& s, bool visible) {
    s.filter.disableTap();
    if (!s.picture || !visible) return;
    s.picture->isVisible = true;
    s.picture->isHitTestable = true;
    // Stops the blink of an earlier show, so repeated calls don't stack tweens and each blink
    // starts from alpha 1.
    app().engine().tweens().cancelTarget(s.picture);
    s.picture->alpha = 1;
    eng::TweenParams p;
    p.alpha = 0.2;
    p.time = 1000;
    p.iterations = 0;
    p.transition = eng::easing::continuousLoop;
    wrapped::to(s.picture, p);
}

void SkipBtn::hide() { hide(*s_); }

void SkipBtn::hide(State& s) {
    s.filter.enableTap();
    if (!s.picture) return;
    s.picture->isVisible = false;
    s.picture->isHitTestable = false;
    app().engine().tweens().cancelTarget(s.picture);
    s.picture->alpha = 1;
}

void SkipBtn::tapped(const std::shared_ptr<State>& s) {
    kit::playButtonSound();
    if (!s->skipListener) return;
    // Taken out before the call, so a listener that fn sets through show() isn't wiped afterwards.
    auto fn = std::move(s->skipListener);
    s->skipListener = nullptr;
    hide(*s);
    fn();  // may show the button again for the next sequence
}

} // namespace game
