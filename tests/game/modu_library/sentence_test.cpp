/*
 * Checks that a Sentence lays a string out as one text object per UTF-8 character and reveals
 * those objects in turn. Most tests build a sentence with newSentence, step the host's clock with
 * advance, then read texts() and channels(), which run parallel: entry i of both belongs to
 * character i. Left alone, a sentence fades its characters in one by one and then calls its
 * listener; show() jumps straight to that end state. The listener must be heard once, whichever
 * way the end is reached.
 */
#include "game/modu/sentence.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "library_display_fixture.h"

namespace {

using namespace game;

class SentenceTest : public library_test::LibraryDisplayTest {
protected:
    eng::Audio& audio() { return host.platform().audio(); }
    std::vector<double> alphas(const Sentence& s) {
        std::vector<double> out;
        for (const auto& t : s.texts()) out.push_back(t->alpha);
        return out;
    }
};

TEST_F(SentenceTest, OneTextPerCharacterAnchoredTopLeftSideBySide) {
    auto parent = host.engine().display().newGroup();
    // The text is nine bytes but four characters (1 + 3 + 4 + 1), so a split by bytes would fail
    // the count below.
    auto s = newSentence({.text = "aあ😀b", .parent = parent, .x = 30, .y = 40});
    EXPECT_EQ(s->group()->parent(), parent.get());
    EXPECT_DOUBLE_EQ(s->group()->x, 30);
    const std::vector<std::string> chars{"a", "あ", "😀", "b"};
    EXPECT_EQ(s->characters(), chars);
    ASSERT_EQ(s->texts().size(), 4u);
    // Running sum of the widths so far: each character must start exactly where the one before it
    // ends.
    double x = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& t = s->texts()[i];
        EXPECT_EQ(t->text(), chars[i]);
        EXPECT_DOUBLE_EQ(t->anchorX, 0);
        EXPECT_DOUBLE_EQ(t->anchorY, 0);
        EXPECT_DOUBLE_EQ(t->x, x);
        EXPECT_DOUBLE_EQ(t->y, 0);
        EXPECT_DOUBLE_EQ(t->fontSize(), 24);
        x += t->width();
    }
    auto single = newSentence({.text = "語"});
    EXPECT_EQ(single->texts().size(), 1u);  // one text, not one per byte
}

TEST_F(SentenceTest, LinesBreakAtNewlinesAndPastTheWidthWhereTheFontTurnsNormal) {
    auto s = newSentence({.text = "ab\ncdefgh", .width = 40, .height = 10, .font = "some.ttf", .contentHeight = 3});
    const auto& t = s->texts();
    // The newline counts as a text of its own: t[2] is the "\n", standing first on the second
    // line, and "c" follows it as t[3].
    ASSERT_EQ(t.size(), 9u);
    // "\n" starts a line and keeps the font.
    EXPECT_DOUBLE_EQ(t[2]->x, 0);
    // 13 is the height of 10 plus the contentHeight of 3, added to half the height of the previous
    // character.
    EXPECT_DOUBLE_EQ(t[2]->y, t[1]->y + t[1]->height() / 2 + 13);
    EXPECT_EQ(t[2]->font(), "some.ttf");
    EXPECT_DOUBLE_EQ(t[3]->x, t[2]->width());
    std::size_t wrapped = 0;
    // The search starts after the second line's first two texts, because t[2] has x 0 through the
    // newline and not through wrapping.
    for (std::size_t i = 4; i < t.size(); ++i)
        if (t[i]->x == 0) {
            wrapped = i;
            break;
        }
    ASSERT_GT(wrapped, 0u) << "no character started beyond the width";
    // The break comes after the character that crosses the width, so a line may run past 40 by
    // part of one character.
    EXPECT_GT(t[wrapped - 1]->x + t[wrapped - 1]->width(), 40);
    EXPECT_DOUBLE_EQ(t[wrapped]->y, t[wrapped - 1]->y + t[wrapped - 1]->height() / 2 + 13);
    EXPECT_EQ(t[wrapped - 1]->font(), "some.ttf");
    for (std::size_t i = wrapped; i < t.size(); ++i) EXPECT_EQ(t[i]->font(), host.app().settings.NormalFont);
}

TEST_F(SentenceTest, CharactersFadeInOneAfterAnotherThenTheListener) {
    int heard = 0;
    auto s = newSentence({.text = "abc", .time = 200, .listener = [&] { ++heard; }});
    EXPECT_EQ(alphas(*s), (std::vector<double>{0, 0, 0}));
    // At 220 ms the first 200 ms fade is over, the second has just begun and the third is still
    // waiting.
    host.advance(220);
    EXPECT_DOUBLE_EQ(s->texts()[0]->alpha, 1);
    EXPECT_LT(s->texts()[1]->alpha, 1);
    EXPECT_DOUBLE_EQ(s->texts()[2]->alpha, 0);
    EXPECT_FALSE(s->isDisplay);
    // 670 ms in all, past the 600 ms that three fades take.
    host.advance(450);
    EXPECT_EQ(alphas(*s), (std::vector<double>{1, 1, 1}));
    EXPECT_TRUE(s->isDisplay);
    EXPECT_EQ(heard, 1);
    s->show();  // already displayed: nothing more
    EXPECT_EQ(heard, 1);
}

TEST_F(SentenceTest, ShowFinishesAtOnceWithTheSoundsStoppedAndTheFadesCancelled) {
    int heard = 0;
    auto s = newSentence({.text = "abcd", .time = 200, .listener = [&] { ++heard; },
                          .audioPath = "audio/se/0title.mp3"});
    host.advance(250);  // the second character fades in with its sound; the first one's still plays
    ASSERT_GT(s->channels()[0], 0);
    ASSERT_GT(s->channels()[1], 0);
    EXPECT_NE(s->channels()[0], s->channels()[1]);
    EXPECT_TRUE(audio().isPlaying(s->channels()[1]));
    // Channel 0 means no sound: the third character has not started yet.
    EXPECT_EQ(s->channels()[2], 0);
    // Kept in a local because channels() holds only zeros by the end of this test.
    const int second = s->channels()[1];
    s->show();
    EXPECT_EQ(alphas(*s), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_FALSE(audio().isPlaying(second));
    EXPECT_EQ(heard, 1);
    host.advance(1000);  // no fade left to start another character or call again
    EXPECT_EQ(heard, 1);
    for (int ch : s->channels()) EXPECT_EQ(ch, 0);
}

TEST_F(SentenceTest, SoundsPlayAndStopByCharacterAndColourReachesEveryCharacter) {
    auto s = newSentence({.text = "ab", .audioPath = "audio/se/0title.mp3"});
    // Ends the fades first, so that the sound checked next comes from play(2) and not from a
    // character appearing.
    s->show();
    // play and stop count characters from one, so character 2 uses channels()[1].
    s->play(2);
    const int channel = s->channels()[1];
    EXPECT_TRUE(audio().isPlaying(channel));
    s->stop(2);
    EXPECT_FALSE(audio().isPlaying(channel));
    s->play(0);  // out of range
    s->play(3);
    s->setFillColor(1, 0, 0);
    for (const auto& t : s->texts()) EXPECT_EQ(t->fillColor(), (eng::Color{1, 0, 0, 1}));
}

TEST_F(SentenceTest, WithoutATextItIsAnAssertion) {
    // Caught by hand because the message itself is checked, not just the exception type.
    try {
        newSentence({});
        FAIL() << "no text was accepted";
    } catch (const eng::ScriptError& e) {
        EXPECT_STREQ(e.what(), "Error: options.text not found!");
    }
}

} // namespace
