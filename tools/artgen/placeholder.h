// Paints placeholder pictures: a box of the picture's colour with a 2-pixel darker border and the
// picture's path written in its top-left corner, saved as PNG or JPEG. Uses SDL software surfaces
// only, so it needs no window or display. Not a general drawing module.
#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "tools/artgen/manifest.h"

typedef struct _TTF_Font TTF_Font;

namespace artgen {

// Owns the fonts (one per size) for one generation.
class PlaceholderPainter {
public:
    explicit PlaceholderPainter(std::filesystem::path fontFile);
    ~PlaceholderPainter();
    PlaceholderPainter(const PlaceholderPainter&) = delete;
    PlaceholderPainter& operator=(const PlaceholderPainter&) = delete;

    // Writes the picture to `file`; throws std::runtime_error when SDL cannot.
    void paint(const Picture& picture, const std::filesystem::path& file);

private:
    std::filesystem::path fontFile_;
    std::map<int, TTF_Font*> fonts_;
    TTF_Font* font(int size);
};

} // namespace artgen
