// Text: a string in a font and size, optionally wrapped at a width and given a box height,
// aligned left, centre or right inside its box. Its measured size is kept up to date as the
// text changes, through the AssetInfo it was made with.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/display/display_object.h"

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class AssetInfo;

enum class TextAlign { Left, Center, Right };

// The platform's bold system font. This engine has one system font, so it draws with the default.
inline constexpr const char* kSystemFontBold = "native.systemFontBold";

// An embossed text's two copies under it: the highlight one unit below and right of the text, the
// shadow one unit above and left.
struct Emboss {
    Color highlight{1, 1, 1, 1};
    Color shadow{0, 0, 0, 1};
};

// A picture filling the glyphs in place of the fill colour: its base, path as given, and file.
struct FillPicture {
    BaseDir base = BaseDir::Resource;
    std::string path;
    std::filesystem::path file;
};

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

    // Set on embossed texts (Display::newEmbossedText); drawn by the renderer.
    std::optional<Emboss> emboss;
    // Set through Display::setFillPicture; the fill colour no longer tints the glyphs.
    std::optional<FillPicture> fillPicture;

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
