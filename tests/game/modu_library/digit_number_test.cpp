/*
 * Checks the number display that draws one picture file per character of the number's text. The
 * pictures sit in an inner group that is centred inside an outer one: callers place the outer
 * group, and text() replaces the inner one. A character for which the folder has no picture makes
 * the creation fail.
 */
#include "game/modu/digit_number.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "library_display_fixture.h"

namespace {

using namespace game;

class DigitNumberTest : public library_test::LibraryDisplayTest {
protected:
    // A child that is not an image becomes a null entry instead of being dropped, so that the
    // counts stay right. The pointers do not own the pictures and must be fetched again after
    // text().
    std::vector<eng::Image*> pictures(const number::NumberImage& n) {
        std::vector<eng::Image*> out;
        for (auto* o : n.inner()->children()) out.push_back(dynamic_cast<eng::Image*>(o));
        return out;
    }
};

TEST_F(DigitNumberTest, OnePicturePerCharacterSideBySideAndCentred) {
    auto parent = host.engine().display().newGroup();
    auto n = number::newImage({parent, -12, "images/number", 100.0, 200.0, 4});
    EXPECT_EQ(n->group()->parent(), parent.get());
    const auto pics = pictures(*n);
    ASSERT_EQ(pics.size(), 3u);
    const char* names[] = {"-.png", "1.png", "2.png"};
    // The first picture stands at 0 and each next one follows after the width of the one before
    // plus the spacing of 4. The centring must therefore come from moving the inner group, not the
    // pictures.
    double expectedX = 0;
    for (std::size_t i = 0; i < pics.size(); ++i) {
        ASSERT_TRUE(pics[i]);
        EXPECT_TRUE(pics[i]->path().ends_with(std::string("images/number/") + names[i])) << pics[i]->path();
        EXPECT_DOUBLE_EQ(pics[i]->x, expectedX);
        EXPECT_DOUBLE_EQ(pics[i]->y, 0);
        expectedX += pics[i]->width() + 4;
    }
    // The row is centred on the group's origin, which stands at (100, 200).
    const auto b = eng::contentBounds(*n->inner());
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 100, 1e-9);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 200, 1e-9);
}

TEST_F(DigitNumberTest, TextRedrawsWithTheNewNumber) {
    auto n = number::newImage({{}, 7, "images/number"});
    // Kept only to compare addresses; it must not be followed once text() has put a new inner
    // group in place.
    auto* oldInner = n->inner().get();
    n->text(305);
    EXPECT_NE(n->inner().get(), oldInner);
    // A single child means that the old row was taken out; otherwise the new digits would be drawn
    // over the old ones.
    EXPECT_EQ(n->group()->children().size(), 1u);
    const auto pics = pictures(*n);
    ASSERT_EQ(pics.size(), 3u);
    EXPECT_TRUE(pics[1]->path().ends_with("0.png"));
    EXPECT_DOUBLE_EQ(pics[1]->x, pics[0]->width());  // no spacing by default
}

TEST_F(DigitNumberTest, ACharacterWithoutItsPictureIsALoadError) {
    EXPECT_THROW(number::newImage({{}, 1.5, "images/number"}), eng::ScriptError);  // no picture for "."
}

} // namespace
