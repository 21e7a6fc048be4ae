// Clocks: the engine's only notion of time, an integer count of microseconds.
// RealClock reads the OS steady clock (the window host); VirtualClock only moves when told
// (tests and the automation driver). No other engine module reads the OS clock.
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

} // namespace eng
