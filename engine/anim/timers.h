// Timers: call a function after a delay, once, n times or for ever. Due times count from the
// previous due time, so a repeating timer does not drift (a 20 ms timer run 130 times ends at
// 2600 ms), but a timer fires at most once per frame. Timers due in one frame fire by due
// time, then in the order they were started. A timer never fires inside the call that
// starts it, nor in the frame that started it. Pausing keeps the remaining time. Handles are
// generational: cancel, pause and resume on a finished or stale handle do nothing and return
// false. Every callback runs through the error route.
#pragma once
#include "engine/core/clock.h"
#include "engine/core/slot_pool.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class ErrorRoute;

struct TimerTag {};
using TimerHandle = Handle<TimerTag>;

struct TimerEvent {
    int count = 0;       // this firing's number, from 1
    TimerHandle source;  // the timer itself (cancel it from inside is fine)
    Micros time = 0;     // the frame time of the firing
};

using TimerFn = std::function<void(const TimerEvent&)>;

class Timers {
public:
    Timers(const Clock& clock, ErrorRoute& errors) : clock_(clock), errors_(errors) {}

    // iterations <= 0: for ever.
    TimerHandle after(double delayMs, TimerFn fn, int iterations = 1);
    bool cancel(TimerHandle h);
    bool pause(TimerHandle h);   // false when not running (paused already, finished, stale)
    bool resume(TimerHandle h);  // false when not paused
    // Still to fire at least once more (paused ones included).
    bool isPending(TimerHandle h) const;
    bool isPaused(TimerHandle h) const;
    void cancelAll();

    // The frame's timer step: fires what is due at now.
    void update(std::int64_t frame, Micros now);
    // The frame being run (timers started during it wait for the next one).
    void setFrame(std::int64_t frame) { frame_ = frame; }
    std::size_t count() const { return pool_.size(); }

private:
    struct Timer {
        TimerFn fn;
        Micros delay = 0;
        Micros due = 0;
        Micros remaining = 0;  // while paused
        int iterations = 1;
        int fired = 0;
        bool paused = false;
        std::int64_t bornFrame = 0;
    };

    struct Due {
        Micros due;
        std::uint32_t started;  // rank in start order
        TimerHandle handle;
    };

    Timer* find(TimerHandle h) const { return const_cast<SlotPool<Timer, TimerTag>&>(pool_).get(h); }
    void fire(TimerHandle h, Timer& t, Micros now);

    const Clock& clock_;
    ErrorRoute& errors_;
    SlotPool<Timer, TimerTag> pool_;
    std::vector<Due> due_;  // the frame's due timers; room kept for all, so frames allocate nothing
    std::int64_t frame_ = 0;
};

} // namespace eng
