/*
 * Steps a web view's alpha evenly to a target on a repeating timer, about sixty times a second.
 */
#include "game/plugin/ads/webview_fade.h"

#include <algorithm>
#include <cmath>

namespace game {

void WebViewFade::start(eng::WebViewId view, double to, double ms, std::function<void()> done) {
    cancel();
    auto* v = views_.get(view);
    if (!v) return;
    constexpr double kFrameMs = 1000.0 / 60.0;
    // 210 ms is 12.6 frames, so 13 steps; at least one keeps the division below valid for zero ms.
    const int steps = std::max(1, static_cast<int>(std::ceil(ms / kFrameMs)));
    const double from = v->alpha;
    timer_ = timers_.after(ms / steps, [this, view, from, to, steps, done](const eng::TimerEvent& e) {
        if (auto* w = views_.get(view)) w->alpha = from + (to - from) * e.count / steps;
        if (e.count == steps && done) done();
    }, steps);
}

} // namespace game
