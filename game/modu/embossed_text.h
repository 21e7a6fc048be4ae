// The common library's outlined texts, which the game itself never calls: `newBlackEmbossedText`,
// the platform's embossed text with a black highlight and shadow by default (or a picture as its
// fill), and `newEmbossedTextNeo`, a text edged by eight copies of itself around a white one.
#pragma once
#include "engine/display/group.h"
#include "engine/display/text.h"

#include <array>
#include <optional>
#include <string>

namespace game {

struct BlackEmbossedTextOptions {
    std::string text{};
    double fontSize = 24;
    std::string font = eng::kSystemFontBold;
    double x = 160, y = 240;
    double width = 0;  // 0: no wrapping
    eng::TextAlign align = eng::TextAlign::Left;
    std::optional<double> anchorX{}, anchorY{};
    eng::Color textColor{1, 1, 1, 1};
    eng::Emboss embossColor{.highlight = {0, 0, 0, 1}, .shadow = {0, 0, 0, 1}};
    std::optional<std::string> gradation{};  // a picture (resource directory) as the fill
    eng::Ref<eng::Group> parent{};
};

// Its setText replaces the text. A gradation picture that cannot be read is the picture
// constructor's IMG_ERROR.
eng::Ref<eng::Text> newBlackEmbossedText(const BlackEmbossedTextOptions& options);

struct EmbossedTextNeoOptions {
    std::string text{};
    double x = 0, y = 0;
    double width = 0, height = 0;  // the text's box; 0: as the text needs
    std::string font = eng::kSystemFontBold;
    double fontSize = 22;
    eng::TextAlign align = eng::TextAlign::Left;
    double edgeSize = 4;
    eng::Ref<eng::Group> parent{};
};

// The outlined text: its group holds the eight edge copies (left, right, up, down, then the
// four diagonals at 0.4 x edgeSize) under the top copy.
struct EmbossedTextNeo {
    eng::Ref<eng::Group> group;
    std::array<eng::Ref<eng::Text>, 8> edges;
    eng::Ref<eng::Text> top;

    void setFillColor(double r, double g, double b, double a = 1);
    void setEdgeColor(double r, double g, double b, double a = 1);
};

EmbossedTextNeo newEmbossedTextNeo(const EmbossedTextNeoOptions& opt);

} // namespace game
