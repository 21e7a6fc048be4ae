// The audio platform the game plays on: numbered channels 1..32, loaded sound handles, play with
// loops, duration, fade-in and a completion callback, fade-out, channel and master volume, pause,
// resume, stop and activity queries. All timing is ours, taken from the time handed to update()
// (virtual in tests, real in the window), and mirrored into a backend (SDL_mixer or silent).
// Not the game's sound module (music choice, one-shot tracking): that lives in game/.
// Destroy it before SDL_Quit: the SDL backend closes its device on destruction.
#pragma once
#include "engine/audio/audio_backend.h"
#include "engine/audio/channel_play.h"
#include "engine/core/base_dir.h"
#include "engine/core/clock.h"
#include "engine/core/error_route.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// A loaded sound; id 0 is no sound.
struct SoundHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SoundHandle&) const = default;
};

// What onComplete hears: completed is false when the sound was stopped (by stop(), a fade-out's
// end or dispose) before it played out.
struct AudioCompletion {
    int channel = 0;
    SoundHandle sound;
    bool completed = false;
};

// Options of play(); times in milliseconds.
// What a busy channel holds, for dumps and checks.
struct ChannelState {
    int channel = 0;
    SoundHandle sound;
    std::string source;  // the path the sound was loaded by (relative to its base directory)
    bool paused = false;
    double volume = 1.0;
    int loops = 0;  // as played: repeats after the first, -1 endless
};

struct PlayOptions {
    int channel = 0;   // 0: the first free channel above the reserved ones
    int loops = 0;     // repeats after the first play; -1 endless
    int duration = 0;  // > 0: stop after this long (counts as completed)
    int fadein = 0;    // > 0: ramp up from silence over this long
    std::function<void(const AudioCompletion&)> onComplete = nullptr;
};

class Audio {
public:
    static constexpr int kChannelCount = 32;

    // With a clock, plays, pauses and fades made between two updates start at the clock's time
    // (so the order in which the frame polls audio does not matter); callbacks still run only
    // in update().
    Audio(std::unique_ptr<AudioBackend> backend, ErrorRoute& errors, AudioLogger log = {},
          const Clock* clock = nullptr);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // path is a resolved file path. None (and a log line) when it cannot be decoded.
    std::optional<SoundHandle> loadSound(const std::string& path);
    // A file of a base directory, through the resolver's path checks.
    std::optional<SoundHandle> loadSound(const PathResolver& files, BaseDir base, const std::string& relative);
    // Stops the channels playing it (completed false) and forgets it; false when unknown.
    bool dispose(SoundHandle sound);
    // Length of one play in milliseconds; none for an unknown handle.
    std::optional<int> getDuration(SoundHandle sound) const;

    // The channel used, 0 when the handle is unknown, the channel is taken or out of range, or
    // no unreserved channel is free.
    int play(SoundHandle sound, PlayOptions options = {});
    // channel 0 means every channel; each returns how many channels it acted on. Callbacks of
    // the stopped sounds run before stop() returns.
    int stop(int channel = 0);
    int pause(int channel = 0);
    int resume(int channel = 0);
    // Ramps the channel volume to 0 over timeMs and then stops the sound; the volume stays 0
    // (a volume set during the fade is kept instead). timeMs <= 0 stops at once, and so does a
    // paused channel: its fade would never move, and it would hold the channel for good.
    int fadeOut(int channel = 0, int timeMs = 1000);

    // Volume 0..1 (clamped); channel 0 is the master volume. False for a bad channel.
    bool setVolume(double volume, int channel = 0);
    double getVolume(int channel = 0) const;
    // What the device is told for the channel: master times channel volume times the fade-in,
    // as of the last update. 0 for a bad channel.
    double outputLevel(int channel) const;

    // Channels 1..n are left to plays that name them. Returns the count now reserved.
    int reserveChannels(int n);
    int reservedChannels() const { return reserved_; }
    int findFreeChannel() const;

    // While held (the app is suspended) the device is paused on every channel; the channels'
    // own play, pause and resume state is untouched and is mirrored again on release.
    void holdOutput(bool held);
    bool outputHeld() const { return outputHeld_; }

    bool isActive(int channel) const;  // playing or paused
    // None for a free channel.
    std::optional<ChannelState> channelState(int channel) const;
    bool isPlaying(int channel) const;
    bool isPaused(int channel) const;

    // Advances every channel to now, running completion callbacks in time order, each at the
    // time its sound ended (a play made from a callback starts at that time).
    void update(Micros now);
    // The audio's time: inside update() the time of the sound that just ended, otherwise the
    // later of the last update and the clock.
    Micros now() const;
    const char* backendName() const { return backend_->name(); }

private:
    struct Channel {
        std::optional<ChannelPlay> play;  // none: free
        SoundHandle sound;
        std::function<void(const AudioCompletion&)> onComplete = nullptr;
        double volume = 1.0;
        int loops = 0;
        bool rampOwnsVolume = false;  // a fade-out is driving the volume
        unsigned serial = 0;          // tells a later play apart from the one a stop was meant for
    };
    struct Sound {
        std::string path;
        Micros length;
        std::string source;
    };

    Channel& at(int channel) { return channels_[static_cast<std::size_t>(channel - 1)]; }
    const Channel& at(int channel) const { return channels_[static_cast<std::size_t>(channel - 1)]; }
    static bool valid(int channel) { return channel >= 1 && channel <= kChannelCount; }
    template <class F>
    int forTargets(int channel, F&& fn);
    void advanceAll(Micros t);
    int nextStop(Micros limit, Micros& when) const;
    void finish(int channel, bool completed);
    std::optional<SoundHandle> load(const std::string& path, const std::string& source);
    void mirrorLevel(int channel);

    std::unique_ptr<AudioBackend> backend_;
    ErrorRoute& errors_;
    AudioLogger log_;
    std::array<Channel, kChannelCount> channels_{};
    std::map<int, Sound> sounds_;
    int nextSoundId_ = 1;
    int reserved_ = 0;
    double master_ = 1.0;
    Micros now_ = 0;
    const Clock* clock_;
    bool updating_ = false;
    bool outputHeld_ = false;
};

} // namespace eng
