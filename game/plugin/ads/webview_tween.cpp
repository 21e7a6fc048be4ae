/*
 * Animates a web view through a hidden group: the tween changes the group's alpha, and a frame
 * listener copies it to the view while the tween is active.
 */
#include "game/plugin/ads/webview_tween.h"

#include "game/modu/wrapped_calls.h"

namespace game {

WebViewTween::WebViewTween(eng::Engine& engine, eng::WebViews& views, eng::WebViewId view)
    : engine_(engine), views_(views), view_(view) {
    standIn_ = engine_.display().newGroup();
    standIn_->isVisible = false;
    standIn_->name = "webview_tween";
    frame_ = engine_.addFrameListener([this](const eng::FrameEvent&) {
        if (!engine_.tweens().isActive(tween_)) return;
        if (auto* v = views_.get(view_); v && standIn_) v->alpha = standIn_->alpha;
    });
}

WebViewTween::~WebViewTween() {
    engine_.removeFrameListener(frame_);
    engine_.tweens().cancel(tween_);
    if (standIn_) standIn_->removeSelf();
}

void WebViewTween::start(eng::TweenParams p) {
    // Comes before the checks, so a start without an alpha still stops the running fade.
    cancel();
    auto* v = views_.get(view_);
    if (!v || !standIn_ || !p.alpha) return;
    standIn_->alpha = v->alpha;
    const double to = *p.alpha;
    // The listener copies nothing once the tween is inactive, so the exact end value is written
    // here. This replaces any onComplete the caller set.
    p.onComplete = [this, to](eng::Ref<eng::DisplayObject>) {
        if (auto* w = views_.get(view_)) w->alpha = to;
    };
    tween_ = wrapped::to(standIn_, std::move(p));
}

void WebViewTween::cancel() { engine_.tweens().cancel(tween_); }

} // namespace game
