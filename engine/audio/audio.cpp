/*
 * Runs a fixed set of sound channels on its own timeline and passes each change on to an output
 * backend. A play gets its timing from a ChannelPlay, and update() works through the stop times in
 * order, setting the time to each one before finish() frees the channel and runs its callback.
 * stop, pause, resume and fadeOut share forTargets(), which copes with callbacks that change
 * channels while it walks them. Stops, disposals and natural ends all go through finish(), so a
 * channel is freed in one place.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

// std::clamp passes NaN through, and it would then spread into the output levels, so NaN becomes
// silence.
static double clampVolume(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

Audio::Audio(std::unique_ptr<AudioBackend> backend, ErrorRoute& errors, AudioLogger log, const Clock* clock)
    : backend_(std::move(backend)), errors_(errors), log_(std::move(log)), clock_(clock) {}

// Inside update() the clock may already be ahead of the sound being finished, so now_ is used;
// outside it, the max keeps time from falling behind the last update.
Micros Audio::now() const {
    if (updating_ || !clock_) return now_;
    return std::max(now_, clock_->now());
}

std::optional<SoundHandle> Audio::loadSound(const std::string& path) {
    return load(path, path);
}

std::optional<SoundHandle> Audio::load(const std::string& path, const std::string& source) {
    std::string error;
    // The id is used up only on success, so a failed load leaves it for the next one. A length of
    // zero counts as failure, and what the backend holds under the id is released.
    int id = nextSoundId_;
    auto length = backend_->load(id, path, error);
    if (!length || *length <= 0) {
        if (length) backend_->release(id);
        if (log_) log_("audio: " + (error.empty() ? "empty sound: " + path : error));
        return std::nullopt;
    }
    ++nextSoundId_;
    sounds_[id] = Sound{path, *length, source};
    return SoundHandle{id};
}

std::optional<SoundHandle> Audio::loadSound(const PathResolver& files, BaseDir base, const std::string& relative) {
    auto path = files.resolve(base, relative);
    if (!path) {
        if (log_) log_("audio: no such sound: " + std::string(baseDirName(base)) + "/" + relative);
        return std::nullopt;
    }
    return load(path->string(), relative);
}

bool Audio::dispose(SoundHandle sound) {
    auto it = sounds_.find(sound.id);
    if (it == sounds_.end()) return false;
    for (int ch = 1; ch <= kChannelCount; ++ch)
        if (at(ch).play && at(ch).sound == sound) finish(ch, false);
    backend_->release(sound.id);
    sounds_.erase(sound.id);  // a callback above may not dispose it twice: erase by key
    return true;
}

std::optional<int> Audio::getDuration(SoundHandle sound) const {
    auto it = sounds_.find(sound.id);
    if (it == sounds_.end()) return std::nullopt;
    return static_cast<int>(it->second.length / kMicrosPerMilli);
}

int Audio::findFreeChannel() const {
    for (int ch = reserved_ + 1; ch <= kChannelCount; ++ch)
        if (!at(ch).play) return ch;
    return 0;
}

int Audio::play(SoundHandle sound, PlayOptions options) {
    auto it = sounds_.find(sound.id);
    if (it == sounds_.end()) {
        if (log_) log_("audio: play of an unknown sound");
        return 0;
    }
    int ch = options.channel == 0 ? findFreeChannel() : options.channel;
    // findFreeChannel() gives 0 when nothing is free, which valid() turns down here. A named
    // channel may be a reserved one, but a busy channel is refused, not cut off.
    if (!valid(ch) || at(ch).play) return 0;
    Channel& c = at(ch);
    c.play.emplace(it->second.length, options.loops, options.duration, options.fadein, now());
    c.sound = sound;
    c.onComplete = std::move(options.onComplete);
    c.loops = options.loops < 0 ? -1 : options.loops;
    c.rampOwnsVolume = false;
    ++c.serial;
    backend_->start(ch, sound.id, options.loops < 0 ? -1 : options.loops);
    // A play begun during a hold is not paused in the model, only on the device.
    if (outputHeld_) backend_->pause(ch);
    mirrorLevel(ch);
    return ch;
}

// Runs fn on the given channel, or on every channel active at the call (not on sounds that
// callbacks start meanwhile). Returns how many times fn said it acted.
template <class F>
int Audio::forTargets(int channel, F&& fn) {
    if (channel != 0) return valid(channel) && at(channel).play && fn(channel) ? 1 : 0;
    // Serials are noted with the channels: if stopping channel 1 runs a callback that stops
    // channel 2 and plays there anew, channel 2's serial has changed and the new play is left
    // alone.
    std::vector<std::pair<int, unsigned>> targets;
    for (int ch = 1; ch <= kChannelCount; ++ch)
        if (at(ch).play) targets.emplace_back(ch, at(ch).serial);
    int count = 0;
    for (auto [ch, serial] : targets)
        if (at(ch).play && at(ch).serial == serial && fn(ch)) ++count;
    return count;
}

int Audio::stop(int channel) {
    return forTargets(channel, [&](int ch) { finish(ch, false); return true; });
}

int Audio::pause(int channel) {
    return forTargets(channel, [&](int ch) {
        if (at(ch).play->paused()) return false;
        at(ch).play->pause(now());
        backend_->pause(ch);
        return true;
    });
}

int Audio::resume(int channel) {
    return forTargets(channel, [&](int ch) {
        if (!at(ch).play->paused()) return false;
        at(ch).play->resume(now());
        // Under a hold only the model resumes; holdOutput(false) later restarts the device for it.
        if (!outputHeld_) backend_->resume(ch);
        return true;
    });
}

void Audio::holdOutput(bool held) {
    if (held == outputHeld_) return;
    outputHeld_ = held;
    for (int ch = 1; ch <= kChannelCount; ++ch) {
        const Channel& c = at(ch);
        // Channels paused on their own must stay paused on the device after the release.
        if (!c.play || c.play->paused()) continue;
        if (held) backend_->pause(ch);
        else backend_->resume(ch);
    }
}

int Audio::fadeOut(int channel, int timeMs) {
    return forTargets(channel, [&](int ch) {
        Channel& c = at(ch);
        if (timeMs <= 0 || c.play->paused()) {
            c.volume = 0.0;
            finish(ch, false);
            return true;
        }
        // A second fade starts from where the first has got to: volume 0.8, halfway through its
        // fade, gives 0.4 as the new start. Without advancing first, the volume would be that of
        // the last update.
        c.play->advanceTo(now());
        if (c.rampOwnsVolume && c.play->fadingOut()) c.volume = c.play->fadeOutVolume();
        c.play->startFadeOut(static_cast<Micros>(timeMs) * kMicrosPerMilli, c.volume);
        c.rampOwnsVolume = true;
        return true;
    });
}

bool Audio::setVolume(double volume, int channel) {
    volume = clampVolume(volume);
    if (channel == 0) {
        master_ = volume;
        for (int ch = 1; ch <= kChannelCount; ++ch) mirrorLevel(ch);
        return true;
    }
    if (!valid(channel)) return false;
    Channel& c = at(channel);
    c.volume = volume;
    c.rampOwnsVolume = false;  // the fade still stops the sound, but this volume stays
    mirrorLevel(channel);
    return true;
}

double Audio::getVolume(int channel) const {
    if (channel == 0) return master_;
    return valid(channel) ? at(channel).volume : 0.0;
}

int Audio::reserveChannels(int n) {
    reserved_ = std::clamp(n, 0, kChannelCount);
    return reserved_;
}

bool Audio::isActive(int channel) const { return valid(channel) && at(channel).play.has_value(); }

std::optional<ChannelState> Audio::channelState(int channel) const {
    if (!isActive(channel)) return std::nullopt;
    const Channel& c = at(channel);
    auto it = sounds_.find(c.sound.id);
    return ChannelState{channel, c.sound, it == sounds_.end() ? std::string() : it->second.source, c.play->paused(),
                        c.volume, c.loops};
}

bool Audio::isPlaying(int channel) const { return isActive(channel) && !at(channel).play->paused(); }

bool Audio::isPaused(int channel) const { return isActive(channel) && at(channel).play->paused(); }

void Audio::advanceAll(Micros t) {
    for (Channel& c : channels_) {
        if (!c.play) continue;
        c.play->advanceTo(t);
        if (c.rampOwnsVolume && c.play->fadingOut()) c.volume = c.play->fadeOutVolume();
    }
    now_ = t;
}

// The channel whose play stops first at or before limit (lowest number on a tie), or 0.
int Audio::nextStop(Micros limit, Micros& when) const {
    int found = 0;
    for (int ch = 1; ch <= kChannelCount; ++ch) {
        if (!at(ch).play) continue;
        auto t = at(ch).play->stopTime();
        if (t && *t <= limit && (found == 0 || *t < when)) {
            found = ch;
            when = *t;
        }
    }
    return found;
}

void Audio::update(Micros now) {
    now = std::max(now, now_);
    updating_ = true;
    Micros when = 0;
    // The search starts over after each finish, since a callback may start, stop or pause
    // channels. In an update to 100 ms, a sound ends at 40 and its callback plays a 30 ms one;
    // that one ends at 70, in the same loop.
    while (int ch = nextStop(now, when)) {
        advanceAll(when);
        finish(ch, at(ch).play->endsNaturally());
    }
    advanceAll(now);
    updating_ = false;
    // Until here the fades of channels still playing have moved only in the model; this passes
    // them to the device.
    for (int ch = 1; ch <= kChannelCount; ++ch)
        if (at(ch).play) mirrorLevel(ch);
}

// Frees the channel first, so the callback may play on it again.
void Audio::finish(int channel, bool completed) {
    Channel& c = at(channel);
    // Even a stop partway through a fade leaves the volume at 0, and later plays on the channel
    // keep it until setVolume().
    if (c.play->fadingOut() && c.rampOwnsVolume) c.volume = 0.0;
    c.play.reset();
    c.rampOwnsVolume = false;
    auto callback = std::move(c.onComplete);
    // A moved-from std::function has an unspecified value, so it is emptied outright.
    c.onComplete = nullptr;
    AudioCompletion done{channel, c.sound, completed};
    c.sound = {};
    backend_->halt(channel);
    mirrorLevel(channel);
    if (callback) errors_.run("audio onComplete", [&] { callback(done); });
}

// Master 0.5, channel 0.8 and a fade-in a quarter done give 0.5 * 0.8 * 0.25 = 0.1. A free channel
// counts as fully faded in.
double Audio::outputLevel(int channel) const {
    if (!valid(channel)) return 0;
    const Channel& c = at(channel);
    const double fadeIn = c.play ? c.play->fadeInLevel() : 1.0;
    return master_ * c.volume * fadeIn;
}

void Audio::mirrorLevel(int channel) { backend_->setLevel(channel, outputLevel(channel)); }

} // namespace eng
