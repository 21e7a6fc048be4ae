// Small files the media tests write into their TestHost: WAV tones (from the support folder), and a
// positions file with PNG pictures that the built-in picture measure can read.
#pragma once
#include "support/test_host.h"
#include "support/wav_bytes.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace media_test {

using test::wavBytes;

// A width x height PNG of one colour (stored, uncompressed deflate blocks).
std::string pngBytes(int width, int height, std::uint8_t r = 200, std::uint8_t g = 60, std::uint8_t b = 60);

// Writes folder + "/positions.json" listing each picture's centre, and each picture (8 x 8 by
// default) into the resource folder or the given base directory's folder.
void writeImageFolder(test::TestHost& host, const std::string& folder,
                      const std::map<std::string, std::pair<double, double>>& centres,
                      const std::filesystem::path& root = {}, int size = 8);

} // namespace media_test
