/*
 * Measures pictures and texts for layout. A picture's size comes from the built-in reader if it
 * knows the format, otherwise from a full SDL_image load. A text is broken with the same width
 * function that then measures its lines, so the reported box agrees with the breaks.
 */
#include "engine/render/sdl_asset_info.h"

#include "engine/render/sdl_fonts.h"
#include "engine/render/text_layout.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace eng {

double lineWidth(TTF_Font* font, std::string_view line) {
    if (line.empty()) return 0;
    // SDL_ttf needs a terminated string, which a view does not promise.
    std::string s(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> fontLines(TTF_Font* font, std::string_view text, double wrapWidth) {
    return wrapText(text, wrapWidth, [font](std::string_view s) { return lineWidth(font, s); });
}

std::optional<Size> SdlAssetInfo::imageSize(const std::filesystem::path& file) {
    if (auto s = fallback_.imageSize(file)) return s;
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) return std::nullopt;
    Size s{static_cast<double>(surface->w), static_cast<double>(surface->h)};
    SDL_FreeSurface(surface);
    return s;
}

Size SdlAssetInfo::measureText(const std::filesystem::path& font, double size, std::string_view text,
                               double wrapWidth) {
    TTF_Font* f = fonts_.get(font, size);
    if (!f) return fallback_.measureText(font, size, text, wrapWidth);
    std::vector<std::string> lines = fontLines(f, text, wrapWidth);
    double widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, lineWidth(f, line));
    // Height counts lines, not glyphs: 3 lines at a line skip of 20 give 60.
    return {widest, static_cast<double>(lines.size()) * TTF_FontLineSkip(f)};
}

} // namespace eng
