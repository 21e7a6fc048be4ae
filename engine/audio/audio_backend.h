// What the channel model asks of a sound output. The model (engine/audio/audio.h) owns timing,
// fades, volumes and callbacks; a backend only loads files and mirrors the model's channel state
// into a device (SDL_mixer) or into nothing (the silent backend). Channels are 1..32 here too.
#pragma once
#include "engine/core/clock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// A sound output. Sound ids are chosen by the model and are never reused while loaded.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // Loads a file under id; returns its length (one play), or none with a reason in error.
    virtual std::optional<Micros> load(int id, const std::string& path, std::string& error) = 0;
    virtual void release(int id) = 0;

    // loops: repeats after the first play, -1 endless. The model halts the channel itself when
    // its time is up, so a backend may let the sound run on a little.
    virtual void start(int channel, int id, int loops) = 0;
    virtual void halt(int channel) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    // The channel's output level 0..1 (master, channel volume and fades already applied).
    virtual void setLevel(int channel, double level) = 0;
};

using AudioLogger = std::function<void(const std::string&)>;

// The SDL_mixer backend when a device opens, otherwise the silent one and a log line.
std::unique_ptr<AudioBackend> openAudioBackend(bool wantDevice, const AudioLogger& log);

} // namespace eng
