/*
 * Paints a placeholder picture into a 32-bit SDL surface in memory and saves it as PNG or JPEG.
 * paint() works in layers, each drawn over the last: border colour, inner box, black disc, label.
 * The painter makes sure the font library is started when it is built, and keeps the fonts it
 * opens, one per size, until it is destroyed.
 */
#include "tools/artgen/placeholder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace artgen {
namespace {

constexpr int kBorder = 2;
constexpr int kPad = 4;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Keeps six tenths of a channel: 200 becomes 120.
uint8_t darker(uint8_t c) { return static_cast<uint8_t>(c * 6 / 10); }

// Dark text on light boxes, light text on dark ones.
SDL_Color textColorOn(const Rgba& c) {
    // Weighted brightness from 0 to 255: the colour 255, 128, 0 gives 151 and so gets dark text.
    int luma = (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
    return luma > 128 ? SDL_Color{20, 20, 20, 255} : SDL_Color{245, 245, 245, 255};
}

// An opaque black disc of the radius at the centre.
void blackDisc(SDL_Surface* s, int radius) {
    const double cx = s->w / 2.0, cy = s->h / 2.0;
    // The square around the disc is cut to the surface, because the pixels are written directly.
    for (int y = std::max(0, static_cast<int>(cy) - radius - 1); y < std::min(s->h, static_cast<int>(cy) + radius + 1); ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = std::max(0, static_cast<int>(cx) - radius - 1); x < std::min(s->w, static_cast<int>(cx) + radius + 1); ++x) {
            // Measured from pixel centres: on a 4 by 4 surface with radius 2, a corner pixel gives
            // 2.25 + 2.25 = 4.5, more than 4, and is left alone.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy > double(radius) * radius) continue;
            Uint8* px = row + x * 4;  // RGBA32
            px[0] = px[1] = px[2] = 0;
            px[3] = 255;
        }
    }
}

} // namespace

PlaceholderPainter::PlaceholderPainter(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

PlaceholderPainter::~PlaceholderPainter() {
    // Fonts must be closed before TTF_Quit() shuts the library down.
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
    IMG_Quit();
}

// The painter owns the fonts, so callers must not close them. A bad font file shows up only when
// the first label is painted.
TTF_Font* PlaceholderPainter::font(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), size);
    if (!f) throw std::runtime_error("cannot open the font " + fontFile_.string() + ": " + TTF_GetError());
    fonts_[size] = f;
    return f;
}

void PlaceholderPainter::paint(const Picture& p, const std::filesystem::path& file) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) throw std::runtime_error(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
    const Rgba& c = p.color;
    // Fills the whole box; an alpha of at least 160 keeps the edge visible when the colour is
    // transparent.
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, darker(c.r), darker(c.g), darker(c.b), std::max<uint8_t>(c.a, 160)));
    if (p.w > 2 * kBorder && p.h > 2 * kBorder) {
        SDL_Rect inner{kBorder, kBorder, p.w - 2 * kBorder, p.h - 2 * kBorder};
        SDL_FillRect(s.get(), &inner, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    }
    if (p.hole > 0) blackDisc(s.get(), p.hole);
    if (p.label && p.w > 2 * kPad && p.h > 2 * kPad) {
        // 200 by 100 gives min(20, 25) = 20; 64 by 64 gives min(12, 8) = 8.
        int size = std::clamp(std::min(p.h / 5, p.w / 8), 8, 22);
        SurfacePtr text(TTF_RenderUTF8_Blended_Wrapped(font(size), p.path.c_str(), textColorOn(c),
                                                        static_cast<uint32_t>(p.w - 2 * kPad)));
        // If the text cannot be rendered, the picture is still saved, only without its label.
        if (text) {
            SDL_Rect at{kPad, kPad, 0, 0};
            SDL_BlitSurface(text.get(), nullptr, s.get(), &at);   // clipped to the box
        }
    }
    std::filesystem::create_directories(file.parent_path());
    int rc;
    if (p.jpeg) {
        // JPEG has no alpha channel, so the surface is converted to plain RGB first.
        SurfacePtr rgb(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGB24, 0));
        rc = rgb ? IMG_SaveJPG(rgb.get(), file.c_str(), 92) : -1;
    } else {
        rc = IMG_SavePNG(s.get(), file.c_str());
    }
    if (rc != 0) throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

} // namespace artgen
