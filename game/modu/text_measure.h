// Texts measured with the engine's own text measure: the height a text needs in a box of a given
// width, and a text shortened with an ending to fit a width. Both set the text once in a
// temporary text object (which, like every text object, passes through the translation table).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// `getTextHeight`: (one line's height + 0.2 x size) x lines, where lines is the one-line width
// over W rounded up, plus the text's newlines (at most 100). The text, font and size and then
// the newline count go to the debug print.
double getTextHeight(double W, const std::string& text, const std::string& family, double size);

// `textTruncate`: the text without newlines when it is narrower than width; otherwise the longest
// prefix (growing a whole UTF-8 character at a time, at most 600 tries) that with replaceText
// still fits width, followed by replaceText; nothing when even one character with the ending is
// too wide. The walk ends at the text's end: a text exactly as wide as width, with an empty
// ending, comes back whole.
std::optional<std::string> textTruncate(const std::string& str, const std::string& replaceText, double width,
                                        double size, const std::string& family);

} // namespace game
