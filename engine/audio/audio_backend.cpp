/*
 * Picks the sound output at startup: a device that fails to open is logged and replaced by
 * silence, so callers get a backend either way.
 */
#include "engine/audio/audio_backend.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/silent_backend.h"

namespace eng {

std::unique_ptr<AudioBackend> openAudioBackend(bool wantDevice, const AudioLogger& log) {
    if (wantDevice) {
        std::string error;
        if (auto device = SdlMixerBackend::open(error)) return device;
        if (log) log("audio: no sound device (" + error + "), playing silently");
    }
    return std::make_unique<SilentBackend>();
}

} // namespace eng
