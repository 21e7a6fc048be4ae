// A tween of a native web view's alpha. Web views are not display objects, so the tween runs on
// a hidden stand-in object and each frame hands its alpha to the view: the fade is an ordinary
// tween with its easing and tag, which whoever cancels or pauses that tag reaches too.
#pragma once
#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "engine/display/group.h"
#include "engine/native/web_views.h"

namespace game {

class WebViewTween {
public:
    WebViewTween(eng::Engine& engine, eng::WebViews& views, eng::WebViewId view);
    ~WebViewTween();
    WebViewTween(const WebViewTween&) = delete;
    WebViewTween& operator=(const WebViewTween&) = delete;

    // From the view's alpha now to p.alpha, through the game's tween wrappers (so a tween
    // without a tag carries the current scene's name). One at a time: a new one replaces it.
    void start(eng::TweenParams p);
    void cancel();

private:
    eng::Engine& engine_;
    eng::WebViews& views_;
    eng::WebViewId view_;
    eng::Ref<eng::Group> standIn_;
    eng::TweenHandle tween_;
    eng::CallbackList<eng::FrameListener>::Id frame_ = 0;
};

} // namespace game
