// A drawing target with no display: an RGBA surface with SDL's software renderer on it, for
// screenshots in tests and the headless driver (works under SDL_VIDEODRIVER=dummy or none).
// Pixels can be read back and the surface saved as PNG.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

// One pixel read back, 0..255 per component.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

class SdlSoftwareTarget {
public:
    // Throws std::runtime_error when SDL cannot make the surface or the renderer.
    SdlSoftwareTarget(int width, int height);
    ~SdlSoftwareTarget();
    SdlSoftwareTarget(const SdlSoftwareTarget&) = delete;
    SdlSoftwareTarget& operator=(const SdlSoftwareTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;

    // Black with full alpha outside the surface.
    Pixel pixel(int x, int y) const;
    // False (and why in error) when the file cannot be written.
    bool savePng(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace eng
