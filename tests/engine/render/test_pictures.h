// Fixtures for drawing tests: a temporary resource folder, small PNGs made on the spot, an
// engine on a virtual clock with the real font, and a software target to draw into.
#pragma once
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/folder_resolver.h"
#include "engine/render/sdl_asset_info.h"
#include "engine/render/sdl_fonts.h"
#include "engine/render/sdl_software_target.h"
#include "support/temp_folder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace render_test {

inline const std::filesystem::path kFont = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

// A temporary folder of the test's own.
using TempFolder = test::TempFolder;

// A PNG of vertical colour bands of equal width, left to right.
inline void writeBands(const std::filesystem::path& file, int w, int h, const std::vector<SDL_Color>& bands) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    int n = static_cast<int>(bands.size());
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{i * w / n, 0, (i + 1) * w / n - i * w / n, h};
        const SDL_Color& c = bands[static_cast<std::size_t>(i)];
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    }
    if (IMG_SavePNG(s, file.string().c_str()) != 0) throw std::runtime_error("cannot write test PNG");
    SDL_FreeSurface(s);
}

// Everything a drawing test needs, with "resource/" under a temporary folder.
struct Scene {
    TempFolder dir;
    eng::FolderResolver resolver{dir.path()};
    eng::SdlFonts fonts{kFont};
    eng::SdlAssetInfo assets{fonts};
    eng::VirtualClock clock;
    eng::Engine engine{clock, &resolver, &assets};

    std::filesystem::path resource(const std::string& rel) const { return dir.path() / "resource" / rel; }
};

} // namespace render_test
