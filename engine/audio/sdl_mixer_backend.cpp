/*
 * Plays sounds on a real device through SDL_mixer. open() brings up SDL audio, the MP3 decoder and
 * the device in that order, undoing the earlier steps on failure; the destructor takes them down
 * in reverse. Loaded chunks are kept by sound id until release() or destruction.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>

#include <cmath>

namespace eng {

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with another format than the one asked for, and chunks are converted to
    // it on loading, so lengths are worked out from the actual one.
    Mix_QuerySpec(&frequency, &format, &channels);
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, bytesPerFrame));
}

SdlMixerBackend::SdlMixerBackend(int frequency, int bytesPerFrame)
    : frequency_(frequency), bytesPerFrame_(bytesPerFrame) {}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels stop first, so none still reads a chunk being freed.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<Micros> SdlMixerBackend::load(int id, const std::string& path, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = "cannot load " + path + ": " + Mix_GetError();
        return std::nullopt;
    }
    Micros frames = bytesPerFrame_ > 0 ? chunk->alen / bytesPerFrame_ : 0;
    if (frames <= 0 || frequency_ <= 0) {
        Mix_FreeChunk(chunk);
        error = "empty sound: " + path;
        return std::nullopt;
    }
    chunks_[id] = chunk;
    // For 16-bit stereo at 44100 Hz, 176400 bytes are 44100 frames, which is 1000000 microseconds.
    // Multiplying before dividing keeps the fractions of a second.
    return frames * kMicrosPerSecond / frequency_;
}

void SdlMixerBackend::release(int id) {
    auto it = chunks_.find(id);
    if (it == chunks_.end()) return;
    // SDL_mixer must not free a chunk a channel still plays.
    for (int ch = 0; ch < 32; ++ch)
        if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void SdlMixerBackend::start(int channel, int id, int loops) {
    auto it = chunks_.find(id);
    if (it != chunks_.end()) Mix_PlayChannel(channel - 1, it->second, loops);
}

void SdlMixerBackend::setLevel(int channel, double level) {
    // A level of 0.5 becomes 64 on SDL_mixer's scale of 0 to 128.
    Mix_Volume(channel - 1, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

} // namespace eng
