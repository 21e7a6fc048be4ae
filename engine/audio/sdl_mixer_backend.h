// The audio backend for the window: SDL_mixer on the default device, MP3 decoded through its
// mpg123 support. Channel n of the model is mixer channel n-1. It never uses SDL_mixer's
// finished callbacks (they come on the audio thread); the model decides when a sound ends.
#pragma once
#include "engine/audio/audio_backend.h"

#include <SDL_mixer.h>

#include <map>

namespace eng {

class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the device; none (with the reason in error) when there is no audio device.
    static std::unique_ptr<SdlMixerBackend> open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* name() const override { return "sdl_mixer"; }
    std::optional<Micros> load(int id, const std::string& path, std::string& error) override;
    void release(int id) override;
    void start(int channel, int id, int loops) override;
    void halt(int channel) override { Mix_HaltChannel(channel - 1); }
    void pause(int channel) override { Mix_Pause(channel - 1); }
    void resume(int channel) override { Mix_Resume(channel - 1); }
    void setLevel(int channel, double level) override;

private:
    SdlMixerBackend(int frequency, int bytesPerFrame);

    int frequency_;
    int bytesPerFrame_;
    std::map<int, Mix_Chunk*> chunks_;
};

} // namespace eng
