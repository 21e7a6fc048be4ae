// Textures of one SDL_Renderer: pictures loaded with SDL_image, keyed by their resolved path,
// and rendered texts, keyed by what decides their pixels (font, size, text, wrap width,
// alignment; colour and alpha are applied when drawing, so a colour tween costs nothing).
// A picture that fails to load is remembered as missing and logged once. A picture that comes
// back into use after a frame or more unused is checked against its file's time, so a file
// replaced on disk (a stage downloaded again) is loaded afresh. Entries not used for a while
// are freed at endFrame(), so stage after stage does not pile up textures.
#pragma once
#include "engine/display/text.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlFonts;

// A texture and its size in pixels (null texture: nothing to draw).
struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class SdlTextureCache {
public:
    // Frames an entry may stay unused before it is freed: pictures are costly to load again,
    // texts are cheap to render again and a changing one (a counter) leaves many behind.
    static constexpr std::int64_t kKeepPictureFrames = 600;
    static constexpr std::int64_t kKeepTextFrames = 60;

    SdlTextureCache(SDL_Renderer* renderer, SdlFonts& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    const CachedTexture& picture(const std::filesystem::path& file);
    // A picture as a mask: white with the picture's brightness (times its alpha) as alpha, so a
    // tint draws the masked fill.
    const CachedTexture& mask(const std::filesystem::path& file);
    // The whole text laid out in its box width: lines aligned, white on transparent; with
    // filled, a text's fill picture (stretched over the texture) colours the glyphs.
    const CachedTexture& text(const Text& t, bool filled = true);

    // Counts a frame; frees what was not used for long enough.
    void endFrame();
    // Drops everything (a picture file was replaced on disk, say).
    void clear();
    std::size_t pictureCount() const { return pictures_.size(); }
    std::size_t textCount() const { return texts_.size(); }

private:
    struct Entry {
        CachedTexture tex;
        std::int64_t lastUsed = 0;
        std::filesystem::file_time_type written{};
    };
    using TextKey = std::tuple<std::string, int, std::string, double, int, std::string>;  // last: fill picture

    CachedTexture loadPicture(const std::filesystem::path& file, bool asMask = false);
    const CachedTexture& pictureEntry(const std::filesystem::path& file, bool asMask);
    CachedTexture renderText(const Text& t, const std::filesystem::path& fill);

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    std::int64_t frame_ = 0;
    std::unordered_map<std::string, Entry> pictures_;
    std::map<TextKey, Entry> texts_;
};

} // namespace eng
