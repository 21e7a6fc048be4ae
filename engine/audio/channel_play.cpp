/*
 * Keeps a play's position as played time, which stands still during pauses, and measures its limit
 * and fades against that, turning back to clock time only in stopTime().
 */
#include "engine/audio/channel_play.h"

#include <algorithm>

namespace eng {

// The earlier limit wins: a 2 s sound with 2 loops would last 6 s, but a duration of 5000 ms cuts
// it to 5 s.
static Micros playLimit(Micros length, int loops, int durationMs) {
    Micros limit = ChannelPlay::kEndless;
    if (loops >= 0) limit = length * (static_cast<Micros>(loops) + 1);
    if (durationMs > 0) limit = std::min(limit, static_cast<Micros>(durationMs) * kMicrosPerMilli);
    return limit;
}

ChannelPlay::ChannelPlay(Micros length, int loops, int durationMs, int fadeInMs, Micros now)
    : limit_(playLimit(length, loops, durationMs)),
      fadeIn_(std::max(0, fadeInMs) * kMicrosPerMilli),
      since_(now) {}

void ChannelPlay::advanceTo(Micros now) {
    if (!paused_ && now > since_) played_ += now - since_;
    since_ = std::max(since_, now);
}

void ChannelPlay::pause(Micros now) {
    advanceTo(now);
    paused_ = true;
}

// Moves since_ on without adding to played_, so the paused stretch is never counted.
void ChannelPlay::resume(Micros now) {
    since_ = std::max(since_, now);
    paused_ = false;
}

void ChannelPlay::startFadeOut(Micros timeMicros, double fromVolume) {
    fadeOutStart_ = played_;
    fadeOutEnd_ = played_ + std::max<Micros>(timeMicros, 0);
    fadeOutFrom_ = fromVolume;
}

double ChannelPlay::fadeOutVolume() const {
    if (!fadingOut()) return fadeOutFrom_;
    Micros span = fadeOutEnd_ - fadeOutStart_;
    if (span <= 0 || played_ >= fadeOutEnd_) return 0.0;
    double left = static_cast<double>(fadeOutEnd_ - played_) / static_cast<double>(span);
    return fadeOutFrom_ * left;
}

double ChannelPlay::fadeInLevel() const {
    if (fadeIn_ <= 0 || played_ >= fadeIn_) return 1.0;
    return static_cast<double>(played_) / static_cast<double>(fadeIn_);
}

// With 3 s played of a 5 s limit and since_ at 10 s, the stop falls at 12 s. A limit already
// passed gives since_ itself, not an earlier time.
std::optional<Micros> ChannelPlay::stopTime() const {
    Micros stopAt = std::min(limit_, fadeOutEnd_);
    if (paused_ || stopAt == kEndless) return std::nullopt;
    return since_ + std::max<Micros>(stopAt - played_, 0);
}

} // namespace eng
