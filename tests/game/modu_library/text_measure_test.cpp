/*
 * Checks getTextHeight and textTruncate against sizes measured from real text objects, so that no
 * expected pixel width is written down and the tests hold for whatever font is loaded. measure()
 * supplies the reference size, and textObjects() shows that the temporary objects used for
 * measuring are removed again.
 */
#include "game/modu/text_measure.h"

#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu_core/modu_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

class TextMeasureTest : public modu_test::ModuTest {
protected:
    // The size is read before the object is removed, and the removal keeps these helpers out of
    // the textObjects() count.
    eng::Size measure(const std::string& text, double size = 20) {
        eng::TextOptions o;
        o.text = text;
        o.fontSize = size;
        auto t = newText({}, o);
        const auto m = t->measured();
        t->removeSelf();
        return m;
    }
    std::size_t textObjects() {
        std::size_t n = 0;
        // Looks at direct children of the root only; each live Text adds 1.
        for (auto* o : host.engine().display().root()->children()) n += dynamic_cast<eng::Text*>(o) != nullptr && o->alive();
        return n;
    }
};

TEST_F(TextMeasureTest, HeightCountsWrappedLinesAndNewlines) {
    const auto one = measure("abcdefghij");
    // A line costs its measured height plus a fifth of the font size, here 4 for size 20.
    const double perLine = one.height + 0.2 * 20;
    EXPECT_DOUBLE_EQ(getTextHeight(one.width * 2, "abcdefghij", "", 20), perLine);
    // The text is 2.5 times as wide as the space, which rounds up to three lines.
    EXPECT_DOUBLE_EQ(getTextHeight(one.width / 2.5, "abcdefghij", "", 20), perLine * 3);
    const auto two = measure("abc\ndef");
    // One newline makes two lines, and each is charged the measured height of the whole two-line
    // text plus 4.
    EXPECT_DOUBLE_EQ(getTextHeight(10000, "abc\ndef", "", 20), (two.height + 4) * 2);
    // The text, font and size, then the newline count, went to the debug print.
    ASSERT_GE(printed.size(), 2u);
    // The newline count is printed last, so the text itself is in the entry before it.
    EXPECT_NE(printed[printed.size() - 2].find("abc\ndef"), std::string::npos);
    EXPECT_NE(printed.back().find("\t1"), std::string::npos);
}

TEST_F(TextMeasureTest, TruncateKeepsANarrowTextWithoutItsNewlines) {
    EXPECT_EQ(textTruncate("ab\ncd", "...", 10000, 20, ""), "abcd");
    EXPECT_EQ(textObjects(), 0u);  // the measuring objects are gone again
}

TEST_F(TextMeasureTest, TruncateShortensToTheLongestFittingPrefixOfWholeCharacters) {
    // Two-, three- and four-byte characters: each prefix ends on a character's end.
    const std::string text = "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80" "abcdefghijklmnop";
    // The limit is the exact width of the expected result, so the fit has no slack: one more
    // character must overflow.
    const double width = measure("\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80" "abc...").width;
    const auto cut = textTruncate(text, "...", width, 20, "");
    ASSERT_TRUE(cut);
    EXPECT_EQ(*cut, "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80" "abc...");
    EXPECT_LE(measure(*cut).width, width);
    EXPECT_GT(measure("\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80" "abcd...").width, width);
}

TEST_F(TextMeasureTest, TruncateGivesNothingWhenNotEvenOneCharacterFits) {
    // There is room for "a" alone but not for "a...", since the ending counts towards the width.
    EXPECT_EQ(textTruncate("abcdef", "...", measure("a").width, 20, ""), std::nullopt);
}

TEST_F(TextMeasureTest, TruncateOfATextExactlyAsWideWithNoEndingGivesItWhole) {
    const double width = measure("abcdef").width;
    EXPECT_EQ(textTruncate("abcdef", "", width, 20, ""), "abcdef");
}

} // namespace
