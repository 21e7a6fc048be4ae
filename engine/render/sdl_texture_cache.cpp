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

static void destroy(CachedTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
}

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

CachedTexture SdlTextureCache::loadPicture(const std::filesystem::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) {
        std::fprintf(stderr, "render: cannot load %s: %s\n", file.string().c_str(), IMG_GetError());
        return {};
    }
    CachedTexture t = fromSurface(renderer_, s);
    SDL_FreeSurface(s);
    return t;
}

static std::filesystem::file_time_type writeTime(const std::filesystem::path& file) {
    std::error_code ec;
    auto t = std::filesystem::last_write_time(file, ec);
    return ec ? std::filesystem::file_time_type{} : t;
}

const CachedTexture& SdlTextureCache::picture(const std::filesystem::path& file) {
    auto [it, fresh] = pictures_.try_emplace(file.string());
    Entry& e = it->second;
    if (!fresh && e.lastUsed < frame_ - 1) {  // back after a pause: has the file changed?
        auto t = writeTime(file);
        if (t != e.written) {
            destroy(e.tex);
            fresh = true;
        }
    }
    if (fresh) {
        e.written = writeTime(file);
        e.tex = loadPicture(file);
    }
    e.lastUsed = frame_;
    return e.tex;
}

static int alignIndex(TextAlign a) { return static_cast<int>(a); }

CachedTexture SdlTextureCache::renderText(const Text& t) {
    TTF_Font* font = fonts_.get(t.fontFile(), t.fontSize());
    if (!font || t.text().empty()) return {};
    std::vector<std::string> lines = fontLines(font, t.text(), t.wrapWidth());
    int skip = TTF_FontLineSkip(font);
    double widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, lineWidth(font, l));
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
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line, nullptr, canvas, &dst);
        SDL_FreeSurface(line);
    }
    CachedTexture tex = fromSurface(renderer_, canvas);
    SDL_FreeSurface(canvas);
    return tex;
}

const CachedTexture& SdlTextureCache::text(const Text& t) {
    TextKey key{t.fontFile().string(), SdlFonts::pixelSize(t.fontSize()), t.text(), t.wrapWidth(),
                alignIndex(t.align())};
    auto [it, fresh] = texts_.try_emplace(std::move(key));
    if (fresh) it->second.tex = renderText(t);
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
    if (frame_ % 30 != 0) return;
    sweep(pictures_, frame_ - kKeepPictureFrames);
    sweep(texts_, frame_ - kKeepTextFrames);
}

} // namespace eng
