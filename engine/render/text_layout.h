// Line breaking for texts: the same rules for measuring and for drawing, so a text's measured
// box is the box it is drawn in. Lines break at line feeds and, with a wrap width, before the
// first character that would cross it: anywhere in Japanese, before a Latin word that would
// be cut when something stands before it (a space or a Japanese character). A character
// wider than the width gets a line of its own.
// Not here: fonts or pixels; the caller gives the width of a piece of text.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using TextWidthFn = std::function<double(std::string_view)>;

// The lines of text (no line feeds in them); at least one, maybe empty.
std::vector<std::string> wrapText(std::string_view text, double wrapWidth, const TextWidthFn& width);

} // namespace eng
