/*
 * Checks two ways of making text with an outline. newBlackEmbossedText() returns one text object
 * that carries its emboss colours and, if asked, a picture as its fill. newEmbossedTextNeo()
 * builds a group of copies instead: eight edge texts shifted around one top text, with separate
 * setters for the colours of the two parts. The tests read the settings back from the objects and
 * check the order and number of children in the parent.
 */
#include "game/modu/embossed_text.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "library_display_fixture.h"

namespace {

using namespace game;

using EmbossedTextTest = library_test::LibraryDisplayTest;

TEST_F(EmbossedTextTest, BlackEmbossedTextDefaults) {
    // With empty options the text is still created, with no characters, at (160, 240), so it can
    // be filled later with setText() as done below.
    auto t = newBlackEmbossedText({});
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->emboss);
    EXPECT_EQ(t->emboss->highlight, (eng::Color{0, 0, 0, 1}));
    EXPECT_EQ(t->emboss->shadow, (eng::Color{0, 0, 0, 1}));
    EXPECT_EQ(t->fillColor(), (eng::Color{1, 1, 1, 1}));
    EXPECT_EQ(t->text(), "");
    EXPECT_EQ(t->font(), eng::kSystemFontBold);
    EXPECT_DOUBLE_EQ(t->fontSize(), 24);
    EXPECT_DOUBLE_EQ(t->x, 160);
    EXPECT_DOUBLE_EQ(t->y, 240);
    EXPECT_EQ(t->align(), eng::TextAlign::Left);
    EXPECT_FALSE(t->fillPicture);
    t->setText("こんにちは");
    EXPECT_EQ(t->text(), "こんにちは");
}

TEST_F(EmbossedTextTest, BlackEmbossedTextTakesItsSettingsAndAPictureFill) {
    auto parent = host.engine().display().newGroup();
    auto t = newBlackEmbossedText({.text = "得点", .fontSize = 30, .x = 10, .y = 20, .width = 200,
                                   .align = eng::TextAlign::Right, .anchorX = 0, .anchorY = 1,
                                   .textColor = {1, 0, 0, 0.5},
                                   .embossColor = {.highlight = {1, 1, 0, 1}, .shadow = {0, 0, 1, 1}},
                                   .gradation = "images/number/0.png", .parent = parent});
    EXPECT_EQ(t->parent(), parent.get());
    EXPECT_DOUBLE_EQ(t->wrapWidth(), 200);
    EXPECT_EQ(t->align(), eng::TextAlign::Right);
    EXPECT_DOUBLE_EQ(t->anchorX, 0);
    EXPECT_DOUBLE_EQ(t->anchorY, 1);
    EXPECT_EQ(t->fillColor(), (eng::Color{1, 0, 0, 0.5}));
    EXPECT_EQ(t->emboss->highlight, (eng::Color{1, 1, 0, 1}));
    // Has to stop the test on failure, as the next line reads through fillPicture.
    ASSERT_TRUE(t->fillPicture);
    EXPECT_EQ(t->fillPicture->path, "images/number/0.png");
    EXPECT_EQ(parent->numChildren(), 1u);
    // The picture fails to load after a parent has been named, so the count below makes sure that
    // no text without its fill stays in that parent.
    EXPECT_THROW(newBlackEmbossedText({.gradation = "images/no_such.png", .parent = parent}), eng::ScriptError);
    EXPECT_EQ(parent->numChildren(), 1u);  // nothing half-made is left behind
}

TEST_F(EmbossedTextTest, NeoTextIsEightEdgeCopiesUnderAWhiteTop) {
    auto parent = host.engine().display().newGroup();
    auto neo = newEmbossedTextNeo({.text = "脱出", .x = 100, .y = 200, .edgeSize = 5, .parent = parent});
    EXPECT_EQ(neo.group->parent(), parent.get());
    ASSERT_EQ(neo.group->numChildren(), 9u);
    // Later children are drawn over earlier ones, so the top text has to be the last of the nine,
    // at index 8.
    EXPECT_EQ(neo.group->child(8), neo.top.get());  // on top
    EXPECT_DOUBLE_EQ(neo.top->x, 100);
    EXPECT_DOUBLE_EQ(neo.top->y, 200);
    EXPECT_EQ(neo.top->fillColor(), (eng::Color{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(neo.top->fontSize(), 22);
    // For an edge size of 5 the four straight copies move by the full 5, and the diagonal ones by
    // 2 on each axis, not 2.5, with the same amount in both directions.
    const eng::Point offsets[] = {{-5, 0}, {5, 0}, {0, -5}, {0, 5}, {-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(neo.edges[i]->text(), "脱出");
        EXPECT_DOUBLE_EQ(neo.edges[i]->x, 100 + offsets[i].x);
        EXPECT_DOUBLE_EQ(neo.edges[i]->y, 200 + offsets[i].y);
    }
    neo.setEdgeColor(0, 0, 0);
    neo.setFillColor(1, 0.5, 0);
    // Checked after both setters have run, so it also shows that setFillColor() leaves the edges
    // alone. Neither call passes an alpha, and the colours come out opaque.
    for (const auto& e : neo.edges) EXPECT_EQ(e->fillColor(), (eng::Color{0, 0, 0, 1}));
    EXPECT_EQ(neo.top->fillColor(), (eng::Color{1, 0.5, 0, 1}));
}

} // namespace
