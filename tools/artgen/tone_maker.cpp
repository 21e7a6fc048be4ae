#include "tools/artgen/tone_maker.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace artgen {
namespace {

constexpr int kRate = 44100;
constexpr int kFadeMs = 20;       // soft start and end, no clicks
constexpr double kLevel = 0.12;   // quiet: these stand in for real music

void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}
void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

int pitchOf(const std::string& name) {
    static const int notes[] = {262, 294, 330, 349, 392, 440, 494, 523};
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return notes[h % 8];
}

// Runs the encoder without a shell; true when it exits 0.
bool runEncoder(const std::string& lame, const std::string& in, const std::string& out) {
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execlp(lame.c_str(), lame.c_str(), "--silent", "-b", "64", in.c_str(), out.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::string toneWav(int ms, int hz) {
    const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(ms) * kRate / 1000);
    const uint32_t fade = std::min<uint32_t>(kFadeMs * kRate / 1000, frames / 2);
    std::string out;
    out.reserve(44 + frames * 2);
    out += "RIFF";
    put32(out, 36 + frames * 2);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);           // PCM
    put16(out, 1);           // mono
    put32(out, kRate);
    put32(out, kRate * 2);   // bytes per second
    put16(out, 2);           // block align
    put16(out, 16);          // bits
    out += "data";
    put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        double env = 1.0;
        if (i < fade) env = static_cast<double>(i) / fade;
        else if (frames - i < fade) env = static_cast<double>(frames - i) / fade;
        double v = std::sin(2.0 * M_PI * hz * i / kRate) * kLevel * env;
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
    }
    return out;
}

ToneMaker::ToneMaker(std::filesystem::path cacheDir, std::string lame) : cacheDir_(std::move(cacheDir)), lame_(std::move(lame)) {}

void ToneMaker::make(const std::string& name, int ms, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const int hz = pitchOf(name);
    // The version tag changes whenever the tone's recipe does, so old cache entries are not reused.
    fs::path cached = cacheDir_ / ("tone1_" + std::to_string(ms) + "ms_" + std::to_string(hz) + "hz.mp3");
    if (!fs::exists(cached)) {
        fs::create_directories(cacheDir_);
        // Names of our own until the rename, in case another generation fills the same cache.
        std::string own(1, '.');
        own += std::to_string(getpid());
        fs::path wav = cached;
        wav += own + ".wav";
        fs::path partial = cached;
        partial += own + ".part.mp3";
        {
            std::ofstream w(wav, std::ios::binary | std::ios::trunc);
            w << toneWav(ms, hz);
            if (!w) throw std::runtime_error("cannot write " + wav.string());
        }
        bool ok = runEncoder(lame_, wav.string(), partial.string());
        fs::remove(wav);
        if (!ok) {
            fs::remove(partial);
            throw std::runtime_error("the MP3 encoder \"" + lame_ + "\" failed on " + name);
        }
        fs::rename(partial, cached);   // a half-written file never enters the cache
    }
    fs::create_directories(file.parent_path());
    fs::copy_file(cached, file, fs::copy_options::overwrite_existing);
}

} // namespace artgen
