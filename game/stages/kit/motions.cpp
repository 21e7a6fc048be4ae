/*
 * Passes a stage's movements, sounds and timers on to the app's services and ties them to the
 * visit. Completion callbacks go through the visit's guard, and timer handles go into the visit's
 * timer table, by key where the caller gives one. The pause and resume calls find a timer again by
 * that key, or a sound by the channel number that se returned.
 */
#include "game/stages/kit/motions.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/wrapped_calls.h"

namespace game::kit {

eng::TimerHandle Motions::cycle(ExImage& group, const std::string& key, double time, std::optional<int> times,
                                ExNames names) {
    auto h = group.play(time, times, std::move(names));
    // A unique key keeps unnamed cycles from sharing one entry in the table; a cycle that must be
    // paused later needs a key of its own, since the generated one is not handed back.
    visit_.timers().store(key.empty() ? TimerTable::uniqueKey() : key, h);
    return h;
}

void Motions::shake(eng::Ref<eng::DisplayObject> obj, int n, int d, std::function<void()> onComplete) {
    // An absent callback stays an empty function, so vibeObj can tell that there is none; a guard
    // around it would look like a real one.
    auto done = onComplete ? guard(std::move(onComplete)) : std::function<void()>();
    auto h = app().animation.vibeObj(obj, done, n, d, {"up", "down", "left", "right"}, &visit_.timers());
    visit_.timers().store(TimerTable::uniqueKey(), h);
}

void Motions::walk(eng::Ref<eng::DisplayObject> obj, double x, double time, std::function<void()> onComplete) {
    app().animation.walk(obj, {.x = x, .time = time, .onComplete = guard(std::move(onComplete))});
}

void Motions::hop(eng::Ref<eng::DisplayObject> obj, double d, std::function<void()> onComplete) {
    app().animation.pyonpyon(obj, {.y = -d, .onComplete = guard(std::move(onComplete))});
}

eng::TweenHandle Motions::loop(eng::Ref<eng::DisplayObject> obj, eng::TweenParams p) {
    // Overwrites any transition the caller set in p; the other parameters are kept.
    p.transition = eng::easing::continuousLoop;
    return to(obj, std::move(p));
}

eng::TweenHandle Motions::to(eng::Ref<eng::DisplayObject> obj, eng::TweenParams p) {
    // Guarded only when present, so a tween without a callback is not given one that does nothing.
    if (p.onComplete) {
        auto done = visit_.guard<eng::Ref<eng::DisplayObject>>(std::move(p.onComplete));
        p.onComplete = [done](eng::Ref<eng::DisplayObject> o) { done(o); };
    }
    return wrapped::to(obj, std::move(p));
}

int Motions::se(const std::string& file, SoundOptions options) {
    if (options.onComplete) options.onComplete = guard(std::move(options.onComplete));
    return app().sound.playOnce(app().settings.AudioDir + file, eng::BaseDir::Resource, std::move(options));
}

void Motions::bgm(const std::string& file, int fadeTime) { app().sound.playBgm(app().settings.AudioDir + file, fadeTime); }

void Motions::pauseTimer(const std::string& key) {
    // A key with no stored timer is passed over, so callers need not check that it still runs.
    if (auto h = visit_.timer(key)) app().engine().timers().pause(*h);
}

void Motions::resumeTimer(const std::string& key) {
    if (auto h = visit_.timer(key)) app().engine().timers().resume(*h);
}

void Motions::stopChannel(int channel) {
    // Zero and negative numbers never reach the platform, so a channel variable still at 0 can be
    // passed as it is; pauseChannel and resumeChannel keep the same rule.
    if (channel > 0) app().platform().audio().stop(channel);
}

void Motions::pauseChannel(int channel) {
    if (channel > 0) app().platform().audio().pause(channel);
}

void Motions::resumeChannel(int channel) {
    if (channel > 0) app().platform().audio().resume(channel);
}

int Motions::random(int lo, int hi) { return app().random.between(lo, hi); }

void Motions::later(double ms, std::function<void()> fn) {
    visit_.after("", ms, [fn = std::move(fn)](const eng::TimerEvent&) {
        if (fn) fn();
    });
}

eng::TimerHandle Motions::every(const std::string& key, double ms, std::function<void(int)> fn, int iterations) {
    return visit_.after(key, ms, [fn = std::move(fn)](const eng::TimerEvent& e) {
        // fn gets the event's count, so one function can act differently at each firing.
        if (fn) fn(e.count);
    }, iterations);
}

void Motions::runInTurn(std::vector<Step> steps) {
    if (steps.empty()) return;
    // Moved out before the erase, which destroys the element. Only func of the first step is used.
    auto first = std::move(steps.front().func);
    steps.erase(steps.begin());
    if (first) first();
    // The first step has just run, synchronously, and may have ended the visit; the rest must then
    // not be put on its timers. Of three steps, one runs before this call returns and two are
    // scheduled.
    if (visit_.alive()) timer::performAbsoluteSequentially(steps, visit_.timers());
}

} // namespace game::kit
