// Makes placeholder sounds: a soft sine tone of a given length, written as WAV and encoded to MP3
// by the `lame` program. Encoded files are kept in a cache folder keyed by their content (length
// and pitch), so a rebuild encodes nothing it has encoded before.
#pragma once
#include <filesystem>
#include <string>

namespace artgen {

// One cache folder and the encoder program.
class ToneMaker {
public:
    explicit ToneMaker(std::filesystem::path cacheDir, std::string lame = "lame");

    // Writes an MP3 of `ms` milliseconds to `file`; the pitch follows from `name` so that sounds
    // differ by ear. Throws std::runtime_error when the encoder fails.
    void make(const std::string& name, int ms, const std::filesystem::path& file);

private:
    std::filesystem::path cacheDir_;
    std::string lame_;
};

// The WAV bytes of the tone (mono, 16 bit, 44100 Hz), exposed for the cache key and for tests.
std::string toneWav(int ms, int hz);

} // namespace artgen
