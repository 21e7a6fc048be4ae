// Marker texts of the common library (`newMarkerText`), which the game itself never calls: a
// group of one text object per UTF-8 character, where the characters between each pair of "*"
// are drawn in the marker colour (the asterisks themselves are dropped), and marker words can be
// coloured wherever they are spelt.
// Layout: each character's centre stands at the previous one's centre plus half the previous
// one's width plus string_width; a character whose centre would pass width starts the next line
// at x 0 and at the previous y plus half the previous height plus 5; a "\n" starts it at the
// previous y plus a quarter of the previous height plus 5.
#pragma once
#include "engine/display/color.h"
#include "engine/display/group.h"
#include "engine/display/text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct MarkerTextOptions {
    std::optional<std::string> text{};  // required
    eng::Ref<eng::Group> group{};
    double x = 0, y = 0;
    std::optional<double> width{};  // default _W x 1000
    std::string font{};
    double fontSize = 24;
    std::vector<std::string> marker{};
    eng::Color marker_color{255, 0, 0, 1};  // components above 1 count as 1
    double string_width = 15;
};

class MarkerText {
public:
    explicit MarkerText(const MarkerTextOptions& options);

    // The characters of str, laid out from the start; asterisks are plain characters here.
    void setText(const std::string& str);
    // Colours every character that no marker coloured.
    void setFillColor(double r, double g, double b, double a = 1);
    void setMarker(std::vector<std::string> words, eng::Color color);
    // Colours every run of characters that spells one of the marker words.
    void marker();

    eng::Ref<eng::Group> group() const { return group_; }
    const std::vector<std::string>& characters() const { return chars_; }
    const std::vector<eng::Ref<eng::Text>>& texts() const { return texts_; }
    bool isMarked(std::size_t i) const { return i < marked_.size() && marked_[i]; }

private:
    // Lays out one character per entry; marks says which take the marker colour.
    void build(std::vector<std::string> chars, std::vector<bool> marks);
    void paintMarked(std::size_t i);

    eng::Ref<eng::Group> group_;
    std::string font_;
    double fontSize_;
    double width_;
    double stringWidth_;
    std::vector<std::string> words_;
    eng::Color color_;
    std::vector<std::string> chars_;
    std::vector<eng::Ref<eng::Text>> texts_;
    std::vector<bool> marked_;
};

// No text is the ScriptError "Error: options.text not found!".
std::shared_ptr<MarkerText> newMarkerText(const MarkerTextOptions& options);

} // namespace game
