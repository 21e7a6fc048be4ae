/*
 * Pairs an RGBA32 surface with a software renderer that draws straight into its memory, so reading
 * a pixel or saving a PNG needs only the surface.
 */
#include "engine/render/sdl_software_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace eng {

SdlSoftwareTarget::SdlSoftwareTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // A constructor that throws never gets its destructor run, so the surface has to be freed here
    // by hand.
    if (!renderer_) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
}

SdlSoftwareTarget::~SdlSoftwareTarget() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

int SdlSoftwareTarget::width() const { return surface_->w; }
int SdlSoftwareTarget::height() const { return surface_->h; }

Pixel SdlSoftwareTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 255};
    // Rows are pitch bytes apart, which can be more than width * 4.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * 4, 4);
    Pixel p;
    SDL_GetRGBA(value, surface_->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

bool SdlSoftwareTarget::savePng(const std::filesystem::path& file, std::string* error) const {
    if (IMG_SavePNG(surface_, file.string().c_str()) == 0) return true;
    if (error) *error = std::string("cannot save ") + file.string() + ": " + IMG_GetError();
    return false;
}

} // namespace eng
