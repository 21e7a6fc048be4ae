// Real sound files for the audio tests, made in a fresh temporary folder: WAVs of an exact
// length (a sine tone) and MP3s encoded from them with lame.
#pragma once
#include "support/fixture_file.h"
#include "support/temp_folder.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace audio_test {

class SoundFixture {
public:
    const std::filesystem::path& dir() const { return folder_.path(); }

    // 16-bit mono 44.1 kHz tone lasting exactly ms milliseconds.
    std::string wav(const std::string& name, int ms) const {
        const int rate = 44100;
        const std::uint32_t frames = static_cast<std::uint32_t>(rate) * static_cast<std::uint32_t>(ms) / 1000;
        std::vector<std::int16_t> pcm(frames);
        for (std::uint32_t i = 0; i < frames; ++i)
            pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
        auto path = dir() / name;
        std::ofstream out(path, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        std::uint32_t bytes = frames * 2;
        out.write("RIFF", 4); u32(36 + bytes); out.write("WAVE", 4);
        out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
        out.write("data", 4); u32(bytes);
        out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
        out.close();
        if (!out) throw std::runtime_error("cannot write the sound fixture " + path.string());
        return path.string();
    }

    // An MP3 of about ms milliseconds, encoded by lame.
    std::string mp3(const std::string& name, int ms) const {
        std::string source = wav(name + ".wav", ms);
        auto path = (dir() / name).string();
        std::string cmd = "lame --quiet -b 64 '" + source + "' '" + path + "'";
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("lame failed: " + cmd);
        return path;
    }

    std::string text(const std::string& name, const std::string& body) const {
        auto path = dir() / name;
        test::writeFixture(path, body);
        return path.string();
    }

private:
    test::TempFolder folder_{"pr_audio"};
};

} // namespace audio_test
