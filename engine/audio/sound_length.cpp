/*
 * Chooses a decoder by the file's lowercased extension, then turns a count of sample frames and a
 * sample rate into microseconds. Both decoders fail through one helper, which fills the error
 * string if there is one and returns an empty result. No state is kept between calls.
 */
#include "engine/audio/sound_length.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace eng {

namespace {

std::optional<Micros> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

std::string lowerExtension(const std::string& path) {
    auto dot = path.find_last_of('.');
    // A slash after the last dot means the dot belongs to a folder, so "a.b/c" has no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::optional<Micros> mp3Length(const std::string& path, std::string* error) {
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> h(mpg123_new(nullptr, &err), mpg123_delete);
    if (!h) return fail(error, "mpg123: " + std::string(mpg123_plain_strerror(err)));
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_open(h.get(), path.c_str()) != MPG123_OK)
        return fail(error, "cannot open " + path + ": " + mpg123_strerror(h.get()));
    long rate = 0;
    int channels = 0, encoding = 0;
    // The scan walks the whole file, so the length below is counted rather than estimated from the
    // first frames.
    bool ok = mpg123_scan(h.get()) == MPG123_OK &&
              mpg123_getformat(h.get(), &rate, &channels, &encoding) == MPG123_OK && rate > 0;
    off_t samples = ok ? mpg123_length(h.get()) : off_t{-1};
    mpg123_close(h.get());
    if (!ok || samples <= 0) return fail(error, "not a playable MP3: " + path);
    // Multiplying first keeps fractions of a second: 22050 samples at 44100 Hz give 500000, where
    // dividing first would give 0.
    return static_cast<Micros>(samples) * kMicrosPerSecond / rate;
}

std::optional<Micros> wavLength(const std::string& path, std::string* error) {
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len))
        return fail(error, "not a playable WAV: " + path + ": " + SDL_GetError());
    // Only the byte count and format matter from here, so the buffer goes before the check that
    // may return.
    SDL_FreeWAV(buf);
    // 16-bit stereo takes 16 / 8 * 2 = 4 bytes per frame, so 176400 bytes at 44100 Hz last one
    // second.
    Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes == 0 || spec.freq <= 0 || len < frameBytes) return fail(error, "empty WAV: " + path);
    return static_cast<Micros>(len / frameBytes) * kMicrosPerSecond / spec.freq;
}

} // namespace

std::optional<Micros> soundFileLength(const std::string& path, std::string* error) {
    std::string ext = lowerExtension(path);
    if (ext == "mp3") return mp3Length(path, error);
    if (ext == "wav") return wavLength(path, error);
    return fail(error, "unknown sound type: " + path);
}

} // namespace eng
