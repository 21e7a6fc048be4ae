/*
 * Blocks taps and touches with one full-screen rectangle whose isHitTestable flag is the switch:
 * disableTap sets it, enableTap clears it, and isBlocking and both listeners read it. Copies of a
 * TapFilter share one State, so switching one switches them all.
 */
#include "game/views/tap_filter.h"

#include "engine/anim/easing.h"
#include "engine/anim/tweens.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/views/stage_kit.h"

namespace game {

TapFilter TapFilter::create(eng::Ref<eng::Group> group, bool isFlashing) {
    TapFilter f;
    f.s_ = std::make_shared<State>();
    auto& s = *f.s_;
    s.isFlashing = isFlashing;
    s.rect = app().engine().display().newRect(group, Settings::CENTER_X, Settings::CENTER_Y, Settings::W, Settings::H);
    s.rect->isVisible = false;
    s.rect->isHitTestable = false;
    s.sign = loadPositioned("ui/stage/no_tap.png", group);
    s.sign->isVisible = false;
    // A tap is collected before it is dispatched: a filter switched off by a handler above it
    // (the skip button's own) lets that tap through.
    std::weak_ptr<State> weak = f.s_;
    // The listeners hold the state weakly, so they do not keep it alive after the last TapFilter
    // copy has gone; from then on they let input through.
    s.rect->addTapListener([weak](const eng::TapEvent&) {
        auto st = weak.lock();
        if (!st || !st->rect || !st->rect->isHitTestable) return false;
        tapped(st);
        return true;
    });
    s.rect->addTouchListener([weak](const eng::TouchEvent&) {
        auto st = weak.lock();
        return st && st->rect && st->rect->isHitTestable;
    });
    return f;
}

void TapFilter::tapped(const std::shared_ptr<State>& s) {
    // Taps during a running blink are still blocked but do not start a second one.
    if (!s->isFlashing || s->isAnim || !s->sign) return;
    s->isAnim = true;
    s->sign->isVisible = true;
    eng::TweenParams p;
    p.alpha = 0.2;
    p.time = 1000;
    // Each 1000 ms trip takes alpha from 1 to 0.2 and back: 0.6 at 250 ms, 0.2 at 500 ms, 1 at the
    // end.
    p.iterations = 2;
    p.transition = eng::easing::continuousLoop;
    std::weak_ptr<State> weak = s;
    p.onComplete = [weak](eng::Ref<eng::DisplayObject>) {
        auto st = weak.lock();
        if (!st) return;
        st->isAnim = false;
        if (st->sign) st->sign->isVisible = false;
    };
    wrapped::to(s->sign, p);
}

void TapFilter::disableTap(bool ishideNoTap) {
    if (!s_ || !s_->rect) return;
    s_->rect->isHitTestable = true;
    if (!ishideNoTap && !s_->isFlashing && s_->sign) s_->sign->isVisible = true;
}

void TapFilter::enableTap() {
    if (!s_ || !s_->rect) return;
    s_->rect->isHitTestable = false;
    if (auto& sign = s_->sign) {
        // A blink may be cut off half way, so its tween is stopped before alpha is put back to 1;
        // a live tween would go on writing alpha.
        app().engine().tweens().cancelTarget(sign);
        sign->alpha = 1;
        sign->isVisible = false;
    }
    // Cleared here as well as in onComplete: left true, it would make tapped ignore later taps.
    s_->isAnim = false;
}

bool TapFilter::isBlocking() const { return s_ && s_->rect && s_->rect->isHitTestable; }

} // namespace game
