/*
 * Splits a text into UTF-8 characters, makes one display text for each, and colours the marked
 * ones. The constructor strips the asterisks and works out the marks, and setText passes none;
 * both then go through build, which replaces whatever was shown before. chars_, texts_ and marked_
 * run in parallel, so one index means the same character in all three. Marks set by build or by
 * marker() shield a character from setFillColor until the next build.
 */
#include "game/modu/marker_text.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/utf8.h"

#include <algorithm>

namespace game {

MarkerText::MarkerText(const MarkerTextOptions& o)
    : font_(o.font), fontSize_(o.fontSize), width_(o.width.value_or(Settings::W * 1000)),
      stringWidth_(o.string_width), words_(o.marker), color_(o.marker_color) {
    // Thrown before the group is made, so a refused call leaves nothing on the display.
    if (!o.text) throw eng::ScriptError("Error: options.text not found!");
    group_ = app().engine().display().newGroup(o.group);
    group_->x = o.x;
    group_->y = o.y;
    const auto all = split_into_utf8_bytes(*o.text);
    // A last "*" without its partner colours nothing after it.
    std::size_t pairedEnd = all.size();
    // With an odd count the last asterisk has no partner, so its index becomes the end of marking.
    // In "a*b*c*d" it stands at 5; d at 6 follows three asterisks, yet stays unmarked because 6 is
    // not below 5.
    if (std::count(all.begin(), all.end(), "*") % 2 == 1)
        pairedEnd = static_cast<std::size_t>(std::find(all.rbegin(), all.rend(), "*").base() - all.begin()) - 1;
    std::vector<std::string> chars;
    std::vector<bool> marks;
    std::size_t stars = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == "*") {
            ++stars;
            continue;
        }
        chars.push_back(all[i]);
        marks.push_back(stars % 2 == 1 && i < pairedEnd);
    }
    build(std::move(chars), std::move(marks));
}

void MarkerText::build(std::vector<std::string> chars, std::vector<bool> marks) {
    for (auto& t : texts_)
        if (t) t->removeSelf();
    texts_.clear();
    chars_ = std::move(chars);
    marked_ = std::move(marks);
    const eng::Text* prev = nullptr;
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        auto text = newText(group_, {.text = chars_[i], .font = font_, .fontSize = fontSize_});
        if (prev) {
            double x = prev->x + prev->width() / 2 + stringWidth_, y = prev->y;
            // The line feed is tested before the width, so it always gets the smaller
            // quarter-height step. It keeps its own text object, and the next character is placed
            // from it.
            if (chars_[i] == "\n") x = 0, y = prev->y + prev->height() / 4 + 5;
            else if (x > width_) x = 0, y = prev->y + prev->height() / 2 + 5;
            text->x = x;
            text->y = y;
        }
        texts_.push_back(text);
        // paintMarked reads texts_[i], so the text has to be in the list first.
        if (marked_[i]) paintMarked(i);
        prev = text.get();
    }
}

void MarkerText::paintMarked(std::size_t i) {
    marked_[i] = true;
    if (texts_[i]) texts_[i]->setFillColor(color_.r, color_.g, color_.b, color_.a);
}

// The new text objects carry no earlier colour or mark; callers colour them again with
// setFillColor or marker().
void MarkerText::setText(const std::string& str) {
    auto chars = split_into_utf8_bytes(str);
    std::vector<bool> marks(chars.size(), false);
    build(std::move(chars), std::move(marks));
}

void MarkerText::setFillColor(double r, double g, double b, double a) {
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (!marked_[i] && texts_[i]) texts_[i]->setFillColor(r, g, b, a);
}

// Only stores the words and colour. Characters already painted keep their colour until marker()
// runs and finds them again.
void MarkerText::setMarker(std::vector<std::string> words, eng::Color color) {
    words_ = std::move(words);
    color_ = color;
}

void MarkerText::marker() {
    for (const std::string& word : words_) {
        const auto spelt = split_into_utf8_bytes(word);
        if (spelt.empty() || spelt.size() > chars_.size()) continue;
        // Compares whole characters, not bytes, and moves on by one each time, so overlapping
        // matches count: "aa" in "aaa" marks all three.
        for (std::size_t start = 0; start + spelt.size() <= chars_.size(); ++start) {
            if (!std::equal(spelt.begin(), spelt.end(), chars_.begin() + static_cast<std::ptrdiff_t>(start))) continue;
            for (std::size_t k = 0; k < spelt.size(); ++k) paintMarked(start + k);
        }
    }
}

std::shared_ptr<MarkerText> newMarkerText(const MarkerTextOptions& options) {
    return std::make_shared<MarkerText>(options);
}

} // namespace game
