// Fonts opened through SDL_ttf, shared by text measuring and text drawing so that both use the
// same glyphs. A font is a (file, pixel size) pair; files that cannot be opened are remembered
// as missing so a bad path costs one attempt and one log line. Owns SDL_ttf's init/quit.
// Not here: layout (text_layout.h) or textures (sdl_texture_cache.h).
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlFonts {
public:
    // defaultFont is used for texts made with no font of their own.
    explicit SdlFonts(std::filesystem::path defaultFont = {});
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    void setDefaultFont(std::filesystem::path f) { default_ = std::move(f); }
    const std::filesystem::path& defaultFont() const { return default_; }

    // The font at a size in pixels (rounded, at least 1); an empty file means the default
    // font. Null when it cannot be opened.
    TTF_Font* get(const std::filesystem::path& file, double size);
    // The pixel size get() opens for a requested size.
    static int pixelSize(double size);

private:
    bool ready_ = false;
    std::filesystem::path default_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;  // null: could not be opened
};

} // namespace eng
