// The timing of one sound on one channel, in the channel's own time: how long it has played
// (pauses stop that count), where it will stop (end of its loops, its duration, or the end of a
// fade-out) and how loud its fades make it at this point. A value type; no device, no callbacks.
#pragma once
#include "engine/core/clock.h"

#include <limits>
#include <optional>

namespace eng {

// One play of a sound, from start to stop.
struct ChannelPlay {
    static constexpr Micros kEndless = std::numeric_limits<Micros>::max();

    // loops: repeats after the first play (negative: endless); durationMs > 0 caps the play.
    ChannelPlay(Micros length, int loops, int durationMs, int fadeInMs, Micros now);

    // Brings the played time up to now (nothing moves while paused).
    void advanceTo(Micros now);
    void pause(Micros now);
    void resume(Micros now);
    bool paused() const { return paused_; }

    // Starts a fade-out from the channel's current volume; it ends the play when it is done.
    void startFadeOut(Micros timeMicros, double fromVolume);
    bool fadingOut() const { return fadeOutEnd_ != kEndless; }
    // The volume the fade-out has brought the channel to.
    double fadeOutVolume() const;

    // Fade-in factor 0..1 applied on top of the channel volume.
    double fadeInLevel() const;

    // When (on the clock) this play stops if nothing else happens; none while paused or endless.
    std::optional<Micros> stopTime() const;
    // Whether reaching the stop point means the sound played out (not cut by a fade-out).
    bool endsNaturally() const { return limit_ <= fadeOutEnd_; }

private:
    Micros limit_;          // total played time at which the sound ends
    Micros fadeIn_;
    Micros played_ = 0;
    Micros since_;          // clock time that played_ is brought up to
    bool paused_ = false;
    Micros fadeOutStart_ = 0;  // played time at which the fade-out began
    Micros fadeOutEnd_ = kEndless;
    double fadeOutFrom_ = 1.0;
};

} // namespace eng
