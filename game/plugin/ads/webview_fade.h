// Fades of a native web view's alpha on engine timers (web views are not display objects, so
// the tween engine cannot reach them). One fade per view at a time; a new one replaces it.
#pragma once
#include "engine/anim/timers.h"
#include "engine/native/web_views.h"

#include <functional>

namespace game {

class WebViewFade {
public:
    WebViewFade(eng::Timers& timers, eng::WebViews& views) : timers_(timers), views_(views) {}
    ~WebViewFade() { cancel(); }
    WebViewFade(const WebViewFade&) = delete;
    WebViewFade& operator=(const WebViewFade&) = delete;

    // From the view's alpha now to `to` over ms; done runs at the end (not on cancel).
    void start(eng::WebViewId view, double to, double ms, std::function<void()> done = {});
    void cancel() { timers_.cancel(timer_); }

private:
    eng::Timers& timers_;
    eng::WebViews& views_;
    eng::TimerHandle timer_;
};

} // namespace game
