/*
 * Checks a text that is laid out as one display object per character, so that single characters
 * can be coloured. Asterisk pairs in the initial text mark what stands between them, and marker
 * words are coloured when marker() is called. The tests read the characters back as a joined
 * string and as a row of ones and zeros for one colour. Layout is checked relative to the measured
 * sizes, so it does not hang on the font.
 */
#include "game/modu/marker_text.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "library_display_fixture.h"

namespace {

using namespace game;

const eng::Color kRed{1, 0, 0, 1};
const eng::Color kPlain{1, 1, 1, 1};

class MarkerTextTest : public library_test::LibraryDisplayTest {
protected:
    // Joins the characters in layout order, with line breaks included, as these have an object of
    // their own.
    static std::string shown(const MarkerText& m) {
        std::string out;
        for (const auto& t : m.texts()) out += t->text();
        return out;
    }
    // Which characters are in the marker colour, as a string of '1' and '0'.
    static std::string colouredAs(const MarkerText& m, const eng::Color& c) {
        std::string out;
        for (const auto& t : m.texts()) out += t->fillColor() == c ? '1' : '0';
        return out;
    }
};

TEST_F(MarkerTextTest, AsterisksMarkTheTextBetweenEachPairAndAreDropped) {
    // The pairs enclose "cd" and "ふ", so in "abcdeふg" the places 2, 3 and 5 are marked. A
    // character of several bytes still counts as one.
    auto m = newMarkerText({.text = "ab*cd*e*ふ*g"});
    EXPECT_EQ(shown(*m), "abcdeふg");
    EXPECT_EQ(colouredAs(*m, kRed), "0011010");
    EXPECT_EQ(m->texts()[0]->fillColor(), kPlain);
    // An unpaired last asterisk is dropped and colours nothing.
    auto odd = newMarkerText({.text = "*a*b*cd", .marker_color = {0, 0, 1, 1}});
    EXPECT_EQ(shown(*odd), "abcd");
    EXPECT_EQ(colouredAs(*odd, {0, 0, 1, 1}), "1000");
}

TEST_F(MarkerTextTest, CharactersStandAHalfWidthAndTheSpacingApartAndWrap) {
    auto parent = host.engine().display().newGroup();
    auto m = newMarkerText({.text = "abcdef\ngh", .group = parent, .x = 50, .y = 60, .width = 70});
    EXPECT_EQ(m->group()->parent(), parent.get());
    EXPECT_DOUBLE_EQ(m->group()->x, 50);
    const auto& t = m->texts();
    // Six letters, the line break and two more letters make nine objects.
    ASSERT_EQ(t.size(), 9u);
    EXPECT_DOUBLE_EQ(t[0]->x, 0);
    EXPECT_DOUBLE_EQ(t[0]->y, 0);
    EXPECT_DOUBLE_EQ(t[1]->x, t[0]->width() / 2 + 15);
    // Looks for the first letter that is back at x 0. The search ends before index 6, because the
    // line break stands at 0 as well and would pass for a wrap.
    std::size_t wrap = 0;
    for (std::size_t i = 1; i < 6 && !wrap; ++i)
        if (t[i]->x == 0) wrap = i;
    ASSERT_GT(wrap, 0u) << "nothing wrapped at the width";
    // The letter wrapped because its place on the old line would have been beyond the width of 70.
    EXPECT_GT(t[wrap - 1]->x + t[wrap - 1]->width() / 2 + 15, 70);
    EXPECT_DOUBLE_EQ(t[wrap]->y, t[wrap - 1]->y + t[wrap - 1]->height() / 2 + 5);
    EXPECT_EQ(t[6]->text(), "\n");
    EXPECT_DOUBLE_EQ(t[6]->x, 0);
    // A line break moves down by a quarter of the height before it plus 5, while a wrap takes half
    // the height plus 5.
    EXPECT_DOUBLE_EQ(t[6]->y, t[5]->y + t[5]->height() / 4 + 5);
}

TEST_F(MarkerTextTest, FillColourLeavesMarkedCharactersAndMarkerWordsAreFound) {
    // Words given here colour nothing until marker() runs, and "zz", which does not occur, is
    // passed over.
    auto m = newMarkerText({.text = "*a*bcabc", .marker = {"bc", "zz"}});
    m->setFillColor(0, 1, 0);
    EXPECT_EQ(colouredAs(*m, kRed), "100000");
    EXPECT_EQ(colouredAs(*m, {0, 1, 0, 1}), "011111");
    m->marker();
    EXPECT_EQ(colouredAs(*m, kRed), "111011");  // "bc" twice, beside the marked "a"
    m->setFillColor(0, 0, 0);  // the words are marked now too
    // Of "abcabc" only the second "a" is unmarked, so it alone takes the new colour.
    EXPECT_EQ(colouredAs(*m, {0, 0, 0, 1}), "000100");
    m->setMarker({"ca"}, {0, 0, 1, 1});
    m->marker();
    // "ca" covers places 2 and 3. The new marker colour replaces the red on one and the black on
    // the other.
    EXPECT_EQ(colouredAs(*m, {0, 0, 1, 1}), "001100");
}

TEST_F(MarkerTextTest, SetTextLaysOutTheNewCharactersWithoutMarkup) {
    auto m = newMarkerText({.text = "*ab*"});
    // The plain pointer is used again after setText, which relies on the group staying and only
    // its characters being replaced.
    auto* group = m->group().get();
    m->setText("x*y");
    // Unlike the initial text, this one keeps its asterisk as an ordinary character.
    EXPECT_EQ(shown(*m), "x*y");
    EXPECT_EQ(group->numChildren(), 3u);  // the old characters are gone
    EXPECT_EQ(colouredAs(*m, kRed), "000");
    EXPECT_DOUBLE_EQ(m->texts()[1]->x, m->texts()[0]->width() / 2 + 15);
    EXPECT_THROW(newMarkerText({}), eng::ScriptError);
}

} // namespace
