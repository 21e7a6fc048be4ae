/*
 * Opens a font on first use and keeps it under its path and rounded pixel size until destruction,
 * so sizes 23.6 and 24.4 share one entry at 24. If SDL_ttf failed to start, get() returns null
 * without trying a file.
 */
#include "engine/render/sdl_fonts.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>

namespace eng {

SdlFonts::SdlFonts(std::filesystem::path defaultFont) : default_(std::move(defaultFont)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) std::fprintf(stderr, "fonts: TTF_Init failed: %s\n", TTF_GetError());
}

SdlFonts::~SdlFonts() {
    // Fonts must be closed before TTF_Quit; null entries stand for failed opens.
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

int SdlFonts::pixelSize(double size) {
    long px = std::lround(size);
    return px < 1 ? 1 : static_cast<int>(px);
}

TTF_Font* SdlFonts::get(const std::filesystem::path& file, double size) {
    if (!ready_) return nullptr;
    const std::filesystem::path& path = file.empty() ? default_ : file;
    if (path.empty()) return nullptr;
    auto key = std::make_pair(path.string(), pixelSize(size));
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), key.second);
    if (!font) std::fprintf(stderr, "fonts: cannot open %s: %s\n", key.first.c_str(), TTF_GetError());
    open_.emplace(key, font);
    return font;
}

} // namespace eng
