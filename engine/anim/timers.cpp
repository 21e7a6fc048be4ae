#include "engine/anim/timers.h"

#include "engine/core/error_route.h"

#include <algorithm>
#include <cmath>

namespace eng {

static Micros msToMicros(double ms) { return ms > 0 ? static_cast<Micros>(std::llround(ms * 1000.0)) : 0; }

TimerHandle Timers::after(double delayMs, TimerFn fn, int iterations) {
    Timer t;
    t.fn = std::move(fn);
    t.delay = msToMicros(delayMs);
    t.due = clock_.now() + t.delay;
    t.iterations = iterations;
    t.bornFrame = frame_;
    return pool_.add(std::move(t));
}

bool Timers::cancel(TimerHandle h) {
    if (!find(h)) return false;
    pool_.release(h);
    return true;
}

bool Timers::pause(TimerHandle h) {
    Timer* t = find(h);
    if (!t || t->paused) return false;
    t->paused = true;
    t->remaining = t->due - clock_.now();
    return true;
}

bool Timers::resume(TimerHandle h) {
    Timer* t = find(h);
    if (!t || !t->paused) return false;
    t->paused = false;
    t->due = clock_.now() + t->remaining;
    return true;
}

bool Timers::isPending(TimerHandle h) const { return find(h) != nullptr; }

bool Timers::isPaused(TimerHandle h) const {
    Timer* t = find(h);
    return t && t->paused;
}

void Timers::cancelAll() {
    pool_.sweep([&](TimerHandle h, Timer&) { pool_.release(h); });
}

void Timers::update(std::int64_t frame, Micros now) {
    frame_ = frame;
    pool_.hold([&] {
        // What is due fires by due time, then in start order (the sweep's order).
        due_.clear();
        // Room for all to be due at once: a steady frame grows nothing. Callbacks below may
        // start timers, so the list must not grow while it is walked; it is not touched there.
        due_.reserve(pool_.size());
        std::uint32_t started = 0;
        pool_.sweep([&](TimerHandle h, Timer& t) {
            ++started;
            if (!t.paused && t.bornFrame < frame && now >= t.due) due_.push_back({t.due, started, h});
        });
        std::sort(due_.begin(), due_.end(), [](const Due& a, const Due& b) {
            return a.due != b.due ? a.due < b.due : a.started < b.started;
        });
        for (std::size_t k = 0; k < due_.size(); ++k) {
            const Due d = due_[k];
            Timer* t = find(d.handle);  // an earlier callback may have cancelled or paused it
            if (t && !t->paused && now >= t->due) fire(d.handle, *t, now);
        }
    });
}

void Timers::fire(TimerHandle h, Timer& t, Micros now) {
    TimerEvent e{++t.fired, h, now};
    // Settle the record first, so the callback sees its timer as it will be (paused from
    // inside keeps the right remaining time; the last firing is no longer pending). A released
    // record stays in place until the update ends, so calling it after release is safe.
    if (t.iterations > 0 && t.fired >= t.iterations)
        pool_.release(h);
    else
        t.due += t.delay;
    errors_.run("timer", [&] { t.fn(e); });
}

} // namespace eng
