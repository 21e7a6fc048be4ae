#include "game/modu/text_measure.h"

#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/library_strings.h"
#include "game/modu/positions.h"
#include "game/modu/utf8.h"

#include <cmath>

namespace game {

namespace {

constexpr int kMaxTruncateTries = 600;

eng::Size measureOnce(const std::string& text, const std::string& family, double size) {
    eng::TextOptions options;
    options.text = text;
    options.font = family;
    options.fontSize = size;
    auto object = newText({}, options);
    const eng::Size measured = object ? object->measured() : eng::Size{};
    if (object) object->removeSelf();
    return measured;
}

std::string withoutNewlines(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\n') out += c;
    return out;
}

} // namespace

double getTextHeight(double W, const std::string& text, const std::string& family, double size) {
    const eng::Size one = measureOnce(text, family, size);
    print({text, family, size});
    const int newlines = text.empty() ? 0 : countSpecificCharacterInString(text, "\n");
    print({newlines});
    const double lines = std::ceil(one.width / W) + newlines;
    return (one.height + 0.2 * size) * lines;
}

std::optional<std::string> textTruncate(const std::string& str, const std::string& replaceText, double width,
                                        double size, const std::string& family) {
    const std::string text = withoutNewlines(str);
    if (measureOnce(text, family, size).width < width) return text;
    std::optional<std::string> fitting;
    std::string prefix;
    int tries = 0;
    for (const std::string& character : split_into_utf8_bytes(text)) {
        if (++tries > kMaxTruncateTries) break;
        prefix += character;
        const std::string candidate = prefix + replaceText;
        if (measureOnce(candidate, family, size).width > width) break;
        fitting = candidate;
    }
    return fitting;
}

} // namespace game
