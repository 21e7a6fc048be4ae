// AssetInfo without SDL: picture sizes from PNG and JPEG headers, text sizes estimated
// (0.6 x size per ASCII character, size per other character, lines 1.2 x size apart, wrapped
// at the width). For tests and headless runs; the window uses the SDL implementation.
#pragma once
#include "engine/render/asset_info.h"

namespace eng {

class BuiltinAssetInfo final : public AssetInfo {
public:
    std::optional<Size> imageSize(const std::filesystem::path& file) override;
    Size measureText(const std::filesystem::path& font, double size, std::string_view text,
                     double wrapWidth) override;
};

// Header readers, exposed for tests.
std::optional<Size> pngSize(std::string_view head);
std::optional<Size> jpegSize(std::string_view bytes);

} // namespace eng
