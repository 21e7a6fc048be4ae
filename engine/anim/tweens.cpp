/*
 * Moves numeric properties of display objects along easing curves in clock time. A request becomes
 * a pooled record in make; update then sweeps the pool once a frame, and step waits out the delay,
 * lets begin fix the start and end values, and has apply write the values between them. The bulk
 * operations filter the same pool and hand matches to the single-handle ones. User callbacks run
 * through the error route and may cancel or pause the very tween being stepped, so its state is
 * checked again after them.
 */
#include "engine/anim/tweens.h"

#include "engine/core/error_route.h"
#include "engine/display/display_object.h"
#include "engine/display/group.h"

#include <cmath>

namespace eng {

namespace {

// The order is shared with given in make, the mask bits and the start and end arrays; change them
// together.
double DisplayObject::*const kFields[] = {&DisplayObject::x,        &DisplayObject::y,
                                          &DisplayObject::xScale,   &DisplayObject::yScale,
                                          &DisplayObject::rotation, &DisplayObject::alpha};

// Zero, negative and NaN all become 0; 1.5 ms becomes 1500.
Micros msToMicros(double ms) { return ms > 0 ? static_cast<Micros>(std::llround(ms * 1000.0)) : 0; }

} // namespace

TweenHandle Tweens::make(Mode mode, Ref<DisplayObject> target, TweenParams&& p) {
    if (!target.get()) return {};
    Tween t;
    t.target = target;
    t.mode = mode;
    const std::optional<double>* given[] = {&p.x, &p.y, &p.xScale, &p.yScale, &p.rotation, &p.alpha};
    for (int i = 0; i < kProps; ++i)
        if (given[i]->has_value()) {
            // Bit i marks a property the caller set: x and alpha give bits 0 and 5, so 33.
            // Unmarked ones are never written, which lets another tween drive them on the same
            // object.
            t.mask |= static_cast<std::uint8_t>(1u << i);
            t.given[static_cast<std::size_t>(i)] = **given[i];
        }
    t.duration = msToMicros(p.time);
    t.startAt = clock_.now() + msToMicros(p.delay);
    t.iterations = p.iterations;
    t.bornFrame = frame_;
    t.transition = std::move(p.transition);
    t.tag = std::move(p.tag);
    t.onStart = std::move(p.onStart);
    t.onRepeat = std::move(p.onRepeat);
    t.onComplete = std::move(p.onComplete);
    t.onPause = std::move(p.onPause);
    t.onResume = std::move(p.onResume);
    t.onCancel = std::move(p.onCancel);
    return pool_.add(std::move(t));
}

TweenHandle Tweens::to(Ref<DisplayObject> target, TweenParams p) { return make(Mode::To, target, std::move(p)); }
TweenHandle Tweens::from(Ref<DisplayObject> target, TweenParams p) { return make(Mode::From, target, std::move(p)); }
TweenHandle Tweens::by(Ref<DisplayObject> target, TweenParams p) { return make(Mode::By, target, std::move(p)); }

void Tweens::call(const TweenCallback& cb, const Ref<DisplayObject>& target) {
    if (cb) errors_.run("tween", [&] { cb(target); });
}

bool Tweens::cancel(TweenHandle h) {
    Tween* t = find(h);
    if (!t) return false;
    // Callback and target are taken out before the release, so onCancel runs when the tween is
    // already gone. A dead target still counts as cancelled, but without the callback.
    TweenCallback cb = std::move(t->onCancel);
    Ref<DisplayObject> target = t->target;
    pool_.release(h);
    if (target.get()) call(cb, target);
    return true;
}

bool Tweens::pause(TweenHandle h) {
    Tween* t = find(h);
    if (!t || t->paused || !t->target.get()) return false;
    t->paused = true;
    t->pausedAt = clock_.now();
    call(t->onPause, t->target);
    return true;
}

bool Tweens::resume(TweenHandle h) {
    Tween* t = find(h);
    if (!t || !t->paused || !t->target.get()) return false;
    t->paused = false;
    // Shifts the start by the length of the pause. Started at 1000 ms, paused at 1300 and resumed
    // at 1800, it now starts at 1500, so 300 ms have elapsed, as when it paused. A pause during
    // the delay works the same way.
    t->startAt += clock_.now() - t->pausedAt;
    call(t->onResume, t->target);
    return true;
}

bool Tweens::isActive(TweenHandle h) const {
    Tween* t = find(h);
    return t && t->target.get();
}

bool Tweens::isPaused(TweenHandle h) const {
    Tween* t = find(h);
    return t && t->paused && t->target.get();
}

// Counts just the tweens on which op returned true, so one already paused is not counted by a
// pause. acted receives those same handles, letting a caller later resume exactly what it paused.
template <class Pred>
int Tweens::each(Pred&& pred, bool (Tweens::*op)(TweenHandle), std::vector<TweenHandle>* acted) {
    int n = 0;
    pool_.sweep([&](TweenHandle h, Tween& t) {
        if (!pred(t)) return;
        if ((this->*op)(h)) {
            ++n;
            if (acted) acted->push_back(h);
        }
    });
    return n;
}

int Tweens::cancelTag(std::string_view tag) {
    return each([&](const Tween& t) { return t.tag == tag; }, &Tweens::cancel);
}
int Tweens::pauseTag(std::string_view tag, std::vector<TweenHandle>* acted) {
    return each([&](const Tween& t) { return t.tag == tag; }, &Tweens::pause, acted);
}
int Tweens::resumeTag(std::string_view tag) {
    return each([&](const Tween& t) { return t.tag == tag; }, &Tweens::resume);
}
int Tweens::cancelTarget(Ref<DisplayObject> target) {
    return each([&](const Tween& t) { return t.target == target; }, &Tweens::cancel);
}
int Tweens::cancelWithin(const DisplayObject& root) {
    return each(
        [&](const Tween& t) {
            // Climbs from the target through its parents, so root itself matches too. A dead
            // target gives null and no match.
            for (const DisplayObject* o = t.target.get(); o; o = o->parent())
                if (o == &root) return true;
            return false;
        },
        &Tweens::cancel);
}
int Tweens::pauseTarget(Ref<DisplayObject> target) {
    return each([&](const Tween& t) { return t.target == target; }, &Tweens::pause);
}
int Tweens::resumeTarget(Ref<DisplayObject> target) {
    return each([&](const Tween& t) { return t.target == target; }, &Tweens::resume);
}
int Tweens::cancelAll() { return each([](const Tween&) { return true; }, &Tweens::cancel); }
int Tweens::pauseAll(std::vector<TweenHandle>* acted) {
    return each([](const Tween&) { return true; }, &Tweens::pause, acted);
}
int Tweens::resumeAll() { return each([](const Tween&) { return true; }, &Tweens::resume); }

void Tweens::update(std::int64_t frame, Micros now) {
    frame_ = frame;
    pool_.sweep([&](TweenHandle h, Tween& t) {
        if (!t.target.get()) {
            pool_.release(h);  // target removed: end without a word
            return;
        }
        // A tween made during this frame, such as from a callback, waits for the next one.
        if (t.paused || t.bornFrame >= frame) return;
        step(h, t, now);
    });
}

void Tweens::apply(Tween& t, double eased) {
    DisplayObject* o = t.target.get();
    if (!o) return;
    for (std::size_t i = 0; i < kProps; ++i)
        if (t.mask & (1u << i)) o->*kFields[i] = t.start[i] + (t.end[i] - t.start[i]) * eased;
}

// Reads the start values at the end of the delay; false when the onStart callback ended it.
bool Tweens::begin(TweenHandle h, Tween& t) {
    // Not null here: update has just checked the target and no callback has run since.
    DisplayObject* o = t.target.get();
    for (std::size_t i = 0; i < kProps; ++i) {
        if (!(t.mask & (1u << i))) continue;
        double cur = o->*kFields[i];
        // With x at 100 and 30 given, To runs 100 to 30, From 30 to 100, and By 100 to 130.
        switch (t.mode) {
        case Mode::To: t.start[i] = cur, t.end[i] = t.given[i]; break;
        case Mode::From: t.start[i] = t.given[i], t.end[i] = cur; break;
        case Mode::By: t.start[i] = cur, t.end[i] = cur + t.given[i]; break;
        }
    }
    // Set before onStart, so a tween paused in that callback does not read its start values again
    // on resuming. The apply puts a From tween at its given value before onStart sees the object.
    t.running = true;
    apply(t, 0);
    call(t.onStart, t.target);
    return find(h) && !t.paused && t.target.get();
}

void Tweens::step(TweenHandle h, Tween& t, Micros now) {
    if (!t.running) {
        if (now < t.startAt || !begin(h, t)) return;
    }
    auto ease = [&](double p) { return t.transition ? t.transition(p) : p; };
    // Measured from the planned start, not from the first frame after it, so a late frame catches
    // up.
    Micros elapsed = now - t.startAt;
    bool finite = t.iterations > 0;
    // A zero duration ends at once even when set to repeat for ever, which also keeps the
    // divisions below from dividing by zero. Otherwise 500 ms with 3 iterations ends at 1500 ms.
    if (t.duration <= 0 || (finite && elapsed >= t.duration * t.iterations)) {
        // Uses ease(1), not 1: continuousLoop gives 0 there and leaves the object at its start
        // value.
        apply(t, ease(1));
        // Released before onComplete runs, so the callback finds this tween finished.
        TweenCallback done = std::move(t.onComplete);
        Ref<DisplayObject> target = t.target;
        pool_.release(h);
        call(done, target);
        return;
    }
    // With a 500 ms duration, 1250 ms elapsed is trip 2 with 250 ms left over, so p is 0.5.
    int trip = static_cast<int>(elapsed / t.duration);
    // A long frame may pass several trips; onRepeat runs once for each, until a callback ends or
    // pauses the tween.
    while (t.tripsDone < trip) {
        ++t.tripsDone;
        call(t.onRepeat, t.target);
        if (!find(h) || t.paused || !t.target.get()) return;
    }
    apply(t, ease(static_cast<double>(elapsed - static_cast<Micros>(trip) * t.duration) / static_cast<double>(t.duration)));
}

} // namespace eng
