/*
 * Turns picture files and laid-out texts into SDL textures and keeps them in two maps while they
 * are in use. A lookup adds an entry on first use, fills it through a surface that is uploaded and
 * then freed, and stamps it with the current frame number. endFrame() advances that number and
 * sweeps by it, so it belongs once after each drawn frame. Returned references point into the maps
 * and hold until a sweep or clear() removes the entry.
 */
#include "engine/render/sdl_texture_cache.h"

#include "engine/render/sdl_asset_info.h"
#include "engine/render/sdl_fonts.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

// CachedTexture does not free its texture itself, so an entry has to pass through here before it
// is erased or loaded again.
static void destroy(CachedTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
}

// Needs the renderer still alive: SDL frees a renderer's textures along with it, and they must not
// be destroyed twice.
SdlTextureCache::~SdlTextureCache() { clear(); }

void SdlTextureCache::clear() {
    for (auto& [k, e] : pictures_) destroy(e.tex);
    for (auto& [k, e] : texts_) destroy(e.tex);
    pictures_.clear();
    texts_.clear();
}

static CachedTexture fromSurface(SDL_Renderer* r, SDL_Surface* s) {
    CachedTexture t;
    t.texture = SDL_CreateTextureFromSurface(r, s);
    if (t.texture) {
        t.width = s->w;
        t.height = s->h;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
    return t;
}

// Brightness becomes coverage: each pixel white, its alpha the brightness times its own alpha.
static SDL_Surface* maskOf(SDL_Surface* loaded) {
    SDL_Surface* m = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!m) return nullptr;
    for (int y = 0; y < m->h; ++y) {
        auto* row = static_cast<Uint8*>(m->pixels) + y * m->pitch;
        for (int x = 0; x < m->w * 4; x += 4) {  // RGBA32: bytes r, g, b, a
            // The weights add up to 1000, so brightness stays within 0..255. Colour 200, 100, 50
            // gives 124; with alpha 128 the stored alpha is 124 * 128 / 255 = 62.
            const int brightness = (row[x] * 299 + row[x + 1] * 587 + row[x + 2] * 114) / 1000;
            row[x] = row[x + 1] = row[x + 2] = 255;
            row[x + 3] = static_cast<Uint8>(brightness * row[x + 3] / 255);
        }
    }
    return m;
}

CachedTexture SdlTextureCache::loadPicture(const std::filesystem::path& file, bool asMask) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) {
        std::fprintf(stderr, "render: cannot load %s: %s\n", file.string().c_str(), IMG_GetError());
        return {};
    }
    if (asMask) {
        SDL_Surface* m = maskOf(s);
        SDL_FreeSurface(s);
        if (!m) return {};
        s = m;
    }
    CachedTexture t = fromSurface(renderer_, s);
    SDL_FreeSurface(s);
    return t;
}

static std::filesystem::file_time_type writeTime(const std::filesystem::path& file) {
    std::error_code ec;
    auto t = std::filesystem::last_write_time(file, ec);
    // A file whose time cannot be read gets the same default each time, so a missing picture is
    // not tried again until it appears.
    return ec ? std::filesystem::file_time_type{} : t;
}

const CachedTexture& SdlTextureCache::picture(const std::filesystem::path& file) { return pictureEntry(file, false); }

const CachedTexture& SdlTextureCache::mask(const std::filesystem::path& file) { return pictureEntry(file, true); }

const CachedTexture& SdlTextureCache::pictureEntry(const std::filesystem::path& file, bool asMask) {
    auto [it, fresh] = pictures_.try_emplace((asMask ? "mask:" : "") + file.string());
    Entry& e = it->second;
    // With lastUsed 5, frame 6 skips the check and frame 7 makes it, so a picture drawn every
    // frame costs no file access.
    if (!fresh && e.lastUsed < frame_ - 1) {  // back after a pause: has the file changed?
        auto t = writeTime(file);
        if (t != e.written) {
            destroy(e.tex);
            fresh = true;
        }
    }
    if (fresh) {
        // Taken before loading, so a file replaced during the load shows a different time at the
        // next check.
        e.written = writeTime(file);
        e.tex = loadPicture(file, asMask);
    }
    e.lastUsed = frame_;
    return e.tex;
}

static int alignIndex(TextAlign a) { return static_cast<int>(a); }

// Puts the picture's colours under the glyphs: each pixel keeps its coverage as alpha.
static void fillWithPicture(SDL_Surface* canvas, const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, canvas->w, canvas->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (picture) {
        SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(loaded, nullptr, picture, nullptr);
        for (int y = 0; y < canvas->h; ++y) {
            auto* dst = static_cast<Uint8*>(canvas->pixels) + y * canvas->pitch;
            const auto* src = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
            for (int x = 0; x < canvas->w * 4; x += 4) {  // RGBA32: bytes r, g, b, a
                dst[x] = src[x];
                dst[x + 1] = src[x + 1];
                dst[x + 2] = src[x + 2];
                // Coverage times the picture's alpha: 128 and 128 give 64, so transparent parts of
                // the picture thin out the glyphs.
                dst[x + 3] = static_cast<Uint8>(dst[x + 3] * src[x + 3] / 255);
            }
        }
        SDL_FreeSurface(picture);
    }
    SDL_FreeSurface(loaded);
}

CachedTexture SdlTextureCache::renderText(const Text& t, const std::filesystem::path& fill) {
    TTF_Font* font = fonts_.get(t.fontFile(), t.fontSize());
    if (!font || t.text().empty()) return {};
    std::vector<std::string> lines = fontLines(font, t.text(), t.wrapWidth());
    int skip = TTF_FontLineSkip(font);
    double widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, lineWidth(font, l));
    // A wrap width fixes the texture's width, so lines align within the whole box; without one the
    // widest line decides.
    int w = static_cast<int>(std::ceil(t.wrapWidth() > 0 ? t.wrapWidth() : widest));
    int h = skip * static_cast<int>(lines.size());
    if (w <= 0 || h <= 0) return {};
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return {};
    SDL_FillRect(canvas, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!line) continue;
        int x = 0;
        if (t.align() == TextAlign::Center) x = (w - line->w) / 2;
        if (t.align() == TextAlign::Right) x = w - line->w;
        SDL_Rect dst{x, static_cast<int>(i) * skip, line->w, line->h};
        // Copies the line's alpha as it is; blending would mix the glyph edges with the
        // transparent canvas.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line, nullptr, canvas, &dst);
        SDL_FreeSurface(line);
    }
    if (!fill.empty()) fillWithPicture(canvas, fill);
    CachedTexture tex = fromSurface(renderer_, canvas);
    SDL_FreeSurface(canvas);
    return tex;
}

const CachedTexture& SdlTextureCache::text(const Text& t, bool filled) {
    const std::filesystem::path fill = filled && t.fillPicture ? t.fillPicture->file : std::filesystem::path{};
    // Whatever changes the pixels has to be in the key, or a stale texture comes back; the fill
    // path keeps filled and plain versions apart.
    TextKey key{t.fontFile().string(), SdlFonts::pixelSize(t.fontSize()), t.text(), t.wrapWidth(),
                alignIndex(t.align()), fill.string()};
    auto [it, fresh] = texts_.try_emplace(std::move(key));
    if (fresh) it->second.tex = renderText(t, fill);
    it->second.lastUsed = frame_;
    return it->second.tex;
}

template <class Map>
static void sweep(Map& m, std::int64_t oldest) {
    for (auto it = m.begin(); it != m.end();) {
        if (it->second.lastUsed < oldest) {
            destroy(it->second.tex);
            it = m.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextureCache::endFrame() {
    ++frame_;
    // Sweeps run only on every 30th frame, so entries can outlive their limit: a text last used at
    // frame 30 survives the sweep at 90 (30 < 30 is false) and goes at 120.
    if (frame_ % 30 != 0) return;
    sweep(pictures_, frame_ - kKeepPictureFrames);
    sweep(texts_, frame_ - kKeepTextFrames);
}

} // namespace eng
