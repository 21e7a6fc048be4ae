// Clocks: the engine's only notion of time, an integer count of microseconds.
// RealClock reads the OS steady clock (the window host); VirtualClock only moves when told
// (tests and the automation driver); either is the host's wall clock. GameClock is the time the
// game runs on: the wall clock less the time the app spent suspended. No other engine module
// reads the OS clock.
#pragma once
#include <cstdint>

namespace eng {

using Micros = std::int64_t;

constexpr Micros kMicrosPerMilli = 1000;
constexpr Micros kMicrosPerSecond = 1000000;
constexpr int kFramesPerSecond = 60;

// Start time of frame n: exact over any run length (no drift from a rounded frame length).
constexpr Micros frameStart(std::int64_t n) { return n * kMicrosPerSecond / kFramesPerSecond; }

// A source of the current time in microseconds since the clock's own zero.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Micros now() const = 0;
};

// Time that moves only when the owner moves it.
class VirtualClock final : public Clock {
public:
    Micros now() const override { return now_; }
    void set(Micros t) { now_ = t; }
    void advanceBy(Micros d) { now_ += d; }

private:
    Micros now_ = 0;
};

// The OS steady clock, zero at construction.
class RealClock final : public Clock {
public:
    RealClock();
    Micros now() const override;

private:
    Micros origin_;
};

// The wall clock with the app's suspensions taken out: it stands still from hold() to
// release() and then goes on from where it stopped, so whatever was scheduled on it comes back
// exactly where it was. A phone's game does not run in the background.
class GameClock final : public Clock {
public:
    explicit GameClock(const Clock& wall) : wall_(wall) {}
    Micros now() const override { return (held_ ? heldAt_ : wall_.now()) - away_; }
    void hold();
    void release();
    bool held() const { return held_; }
    // Wall time spent held so far (the current hold not included).
    Micros away() const { return away_; }

private:
    const Clock& wall_;
    Micros away_ = 0;
    Micros heldAt_ = 0;  // wall time of the hold
    bool held_ = false;
};

} // namespace eng
