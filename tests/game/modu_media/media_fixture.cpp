/*
 * Makes the picture files the media tests load: a one-colour PNG as a string, and a folder of such
 * pictures with a positions.json giving their centres. SDL builds and saves the image, and its
 * failures are thrown with SDL's own message.
 */
#include "media_fixture.h"

#include "support/fixture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace media_test {

namespace fs = std::filesystem;

std::string pngBytes(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    // The image goes through a temporary file, named by process id so that test processes running
    // side by side do not overwrite each other's.
    const fs::path tmp = fs::temp_directory_path() / ("media_png_" + std::to_string(::getpid()) + ".png");
    const int saved = IMG_SavePNG(s, tmp.string().c_str());
    SDL_FreeSurface(s);
    if (saved != 0) throw std::runtime_error(IMG_GetError());
    std::ifstream in(tmp, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(tmp);
    return bytes;
}

void writeImageFolder(test::TestHost& host, const std::string& folder,
                      const std::map<std::string, std::pair<double, double>>& centres, const fs::path& root,
                      int size) {
    const fs::path base = root.empty() ? host.resourceDir() : root;
    nlohmann::ordered_json positions = nlohmann::ordered_json::object();
    // One PNG serves for every path, since the pictures differ just in name and centre.
    const std::string png = pngBytes(size, size);
    for (const auto& [path, centre] : centres) {
        positions[path] = {{"x", centre.first}, {"y", centre.second}};
        test::writeFixture(base / folder / path, png);
    }
    test::writeFixture(base / folder / "positions.json", positions.dump(2));
}

} // namespace media_test
