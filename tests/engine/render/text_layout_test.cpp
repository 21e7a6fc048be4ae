// Line breaking, with a fake font (ASCII 1 unit, anything else 2) to show the rules, and the
// real font to show that measuring and wrapping agree.
#include "engine/render/test_pictures.h"

#include "engine/render/text_layout.h"
#include "support/fixture_file.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace eng;

namespace {

double fakeWidth(std::string_view s) {
    double w = 0;
    for (unsigned char c : s)
        if (c < 0x80) w += 1;
        else if ((c & 0xC0) != 0x80) w += 2;
    return w;
}

}  // namespace

TEST(TextLayout, BreaksLines) {
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 0, {""}},
        {"one\ntwo\n", 0, {"one", "two", ""}},
        {"line\r\nend", 0, {"line", "end"}},
        {"abcdef", 0, {"abcdef"}},                           // no width: no wrapping
        {"abcdef", 4, {"abcd", "ef"}},                       // a word longer than the line is cut
        {"ab cd ef", 5, {"ab cd", "ef"}},                    // at the space, which is dropped
        {"ab cdef", 5, {"ab", "cdef"}},                      // the word moves down whole
        {"あいうえお", 4, {"あい", "うえ", "お"}},            // anywhere in Japanese
        {"あいabc", 6, {"あい", "abc"}},                     // the word moves off the Japanese
        {"abcdefg", 3, {"abc", "def", "g"}},
        {"あ", 1, {"あ"}},                                   // a character wider than the width
        {"あい\n\nう", 2, {"あ", "い", "", "う"}},
        {"ab  cd", 3, {"ab", "cd"}},                         // spaces at the break vanish
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrapText(c.text, c.width, fakeWidth), c.lines);
    }
}

TEST(TextLayout, RealFontMeasureMatchesTheLinesItWraps) {
    SdlFonts fonts(render_test::kFont);
    SdlAssetInfo info(fonts);
    TTF_Font* f = fonts.get({}, 30);
    ASSERT_NE(f, nullptr);
    const std::string text = "この部屋から脱出しよう。Escape the room now!";
    for (double width : {0.0, 100.0, 250.0, 1000.0}) {
        SCOPED_TRACE(width);
        Size s = info.measureText({}, 30, text, width);
        auto lines = fontLines(f, text, width);
        EXPECT_DOUBLE_EQ(s.height, double(lines.size()) * TTF_FontLineSkip(f));
        for (const auto& l : lines) {
            if (width > 0) {
                EXPECT_LE(lineWidth(f, l), width);
            }
        }
    }
    EXPECT_EQ(fontLines(f, text, 0).size(), 1u);
    EXPECT_GT(fontLines(f, text, 100).size(), 4u);
}

TEST(TextLayout, MissingFontFallsBackToTheEstimate) {
    SdlFonts fonts("/no/such/font.otf");
    SdlAssetInfo info(fonts);
    Size s = info.measureText({}, 20, "abc", 0);
    EXPECT_DOUBLE_EQ(s.width, 36);  // 0.6 x size per ASCII character
    EXPECT_DOUBLE_EQ(s.height, 24);
}

TEST(SdlAssetInfo, PictureSizesFromFilesOfEveryKind) {
    render_test::TempFolder dir;
    render_test::writeBands(dir.path() / "a.png", 37, 11, {{1, 2, 3, 255}});
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 9, 5, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(SDL_SaveBMP(s, (dir.path() / "b.bmp").string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
    test::writeFixture(dir.path() / "c.png", "not a picture");
    SdlFonts fonts(render_test::kFont);
    SdlAssetInfo info(fonts);
    auto a = info.imageSize(dir.path() / "a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width, 37);
    EXPECT_EQ(a->height, 11);
    auto b = info.imageSize(dir.path() / "b.bmp");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 9);
    EXPECT_FALSE(info.imageSize(dir.path() / "c.png"));
    EXPECT_FALSE(info.imageSize(dir.path() / "missing.png"));
}
