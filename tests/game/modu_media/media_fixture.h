// Small files the media tests write into their TestHost: WAV tones of an exact length, and a
// positions file with PNG pictures that the built-in picture measure can read.
#pragma once
#include "support/test_host.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace media_test {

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

// A width x height PNG of one colour (stored, uncompressed deflate blocks).
std::string pngBytes(int width, int height, std::uint8_t r = 200, std::uint8_t g = 60, std::uint8_t b = 60);

// Writes folder + "/positions.json" listing each picture's centre, and each picture (8 x 8 by
// default) into the resource folder or the given base directory's folder.
void writeImageFolder(test::TestHost& host, const std::string& folder,
                      const std::map<std::string, std::pair<double, double>>& centres,
                      const std::filesystem::path& root = {}, int size = 8);

} // namespace media_test
