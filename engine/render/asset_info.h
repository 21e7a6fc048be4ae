// What the display list needs to know about files without drawing them: a picture's size and
// the size a text takes in a font. The SDL implementation reads real pictures and fonts; the
// built-in one (engine/display/builtin_asset_info.h) reads picture headers and estimates text,
// for tests and headless runs.
#pragma once
#include "engine/core/geometry.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

class AssetInfo {
public:
    virtual ~AssetInfo() = default;
    // Pixel size of a picture file; nothing when it cannot be read as a picture.
    virtual std::optional<Size> imageSize(const std::filesystem::path& file) = 0;
    // Size of text laid out in a font (empty path: the default font) at a size in content
    // units, wrapped at wrapWidth (0: only at line breaks).
    virtual Size measureText(const std::filesystem::path& font, double size, std::string_view text,
                             double wrapWidth) = 0;
};

} // namespace eng
