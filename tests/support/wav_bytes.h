// WAV tones of an exact length, for tests that play sounds.
#pragma once
#include <cstdint>
#include <string>

namespace test {

// 16-bit mono 8 kHz silence lasting exactly ms milliseconds.
inline std::string wavBytes(int ms) {
    const std::uint32_t rate = 8000;
    const std::uint32_t frames = rate * static_cast<std::uint32_t>(ms) / 1000;
    const std::uint32_t bytes = frames * 2;
    std::string out;
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out += "data";
    u32(bytes);
    out.append(bytes, '\0');
    return out;
}

} // namespace test
