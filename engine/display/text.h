// Text: a string in a font and size, optionally wrapped at a width and given a box height,
// aligned left, centre or right inside its box. Its measured size is kept up to date as the
// text changes, through the AssetInfo it was made with.
#pragma once
#include "engine/display/display_object.h"

#include <filesystem>
#include <string>

namespace eng {

class AssetInfo;

enum class TextAlign { Left, Center, Right };

class Text : public DisplayObject {
public:
    // wrapWidth 0: one line per line break; boxHeight 0: as tall as the text.
    Text(AssetInfo* assets, std::string text, std::string font, std::filesystem::path fontFile, double fontSize,
         double wrapWidth, double boxHeight, TextAlign align);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return font_; }  // as given; empty = default font
    const std::filesystem::path& fontFile() const { return fontFile_; }
    double fontSize() const { return fontSize_; }
    double wrapWidth() const { return wrapWidth_; }
    double boxHeight() const { return boxHeight_; }
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a) { align_ = a; }
    Size measured() const { return measured_; }

    // The box: the wrap width when wrapping, else the measured width; likewise the height.
    double width() const override { return wrapWidth_ > 0 ? wrapWidth_ : measured_.width; }
    double height() const override { return boxHeight_ > 0 ? boxHeight_ : measured_.height; }

private:
    void measure();

    AssetInfo* assets_;
    std::string text_;
    std::string font_;
    std::filesystem::path fontFile_;
    double fontSize_;
    double wrapWidth_;
    double boxHeight_;
    TextAlign align_;
    Size measured_;
};

} // namespace eng
