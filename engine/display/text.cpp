/*
 * Measures a text when it is made and again when its string changes. Font, size and wrap width
 * have no setters, so nothing else can outdate the result.
 */
#include "engine/display/text.h"

#include "engine/render/asset_info.h"

namespace eng {

Text::Text(AssetInfo* assets, std::string text, std::string font, std::filesystem::path fontFile, double fontSize,
           double wrapWidth, double boxHeight, TextAlign align)
    : DisplayObject(DisplayKind::Text), assets_(assets), text_(std::move(text)), font_(std::move(font)),
      fontFile_(std::move(fontFile)), fontSize_(fontSize), wrapWidth_(wrapWidth), boxHeight_(boxHeight),
      align_(align) {
    measure();
}

void Text::setText(std::string text) {
    // An unchanged string skips the measuring.
    if (text == text_) return;
    text_ = std::move(text);
    measure();
}

void Text::measure() {
    measured_ = assets_ ? assets_->measureText(fontFile_, fontSize_, text_, wrapWidth_) : Size{};
}

} // namespace eng
