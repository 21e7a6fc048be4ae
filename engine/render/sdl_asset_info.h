// AssetInfo over SDL: picture sizes from the file's header (PNG, JPEG) or, for other formats,
// by loading it with SDL_image; text sizes from the real font with the same line breaking the
// SDL renderer draws with. A text whose font cannot be opened falls back to the built-in
// estimate, so layout still works and the failure is logged once by the font cache.
#pragma once
#include "engine/display/builtin_asset_info.h"
#include "engine/render/asset_info.h"

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlFonts;

class SdlAssetInfo final : public AssetInfo {
public:
    explicit SdlAssetInfo(SdlFonts& fonts) : fonts_(fonts) {}

    std::optional<Size> imageSize(const std::filesystem::path& file) override;
    Size measureText(const std::filesystem::path& font, double size, std::string_view text,
                     double wrapWidth) override;

private:
    SdlFonts& fonts_;
    BuiltinAssetInfo fallback_;
};

// Width in pixels of one line of text in font (0 when it cannot be measured).
double lineWidth(TTF_Font* font, std::string_view line);
// The lines text is drawn in with font at wrapWidth (0: only at line feeds).
std::vector<std::string> fontLines(TTF_Font* font, std::string_view text, double wrapWidth);

} // namespace eng
