/*
 * Parses atlas texts held in the tests and checks the pages, regions and texture coordinates that
 * result, in both the older and the newer key style. Each parse is given a page callback, which
 * can fill in the texture path or a size the text leaves out. The last test feeds broken texts and
 * compares the error messages.
 */
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_error.h"

#include <gtest/gtest.h>

namespace {

using eng::skel::Atlas;
using eng::skel::AtlasPage;

std::shared_ptr<const Atlas> parse(const std::string& text) {
    return Atlas::parse(text, [](AtlasPage& p) { p.texturePath = "dir/" + p.name; });
}

TEST(Atlas, ReadsOlderKeysOnSeveralPages) {
    auto atlas = parse(R"(
one.png
size: 128,64
format: RGBA4444
filter: Linear,Nearest
repeat: xy
plain
  rotate: false
  xy: 2, 4
  size: 20, 10
  orig: 20, 10
  offset: 0, 0
  index: -1
turned
  rotate: true
  xy: 30, 0
  size: 20, 10
  orig: 24, 14
  offset: 1, 3
  index: 2

two.png
size: 32,32
format: RGBA8888
filter: Linear,Linear
repeat: none
last
  xy: 0, 0
  size: 8, 8
)");
    ASSERT_EQ(atlas->pages().size(), 2u);
    const AtlasPage& one = atlas->pages()[0];
    EXPECT_EQ(one.texturePath, "dir/one.png");
    EXPECT_EQ(one.format, "RGBA4444");
    EXPECT_EQ(one.minFilter, "Linear");
    EXPECT_EQ(one.magFilter, "Nearest");
    EXPECT_TRUE(one.repeatX && one.repeatY);

    auto* plain = atlas->findRegion("plain");
    ASSERT_NE(plain, nullptr);
    // A region points at the page object inside the atlas, so it is usable only while the atlas
    // lives.
    EXPECT_EQ(plain->page, &one);
    EXPECT_FLOAT_EQ(plain->u, 2.0f / 128);
    EXPECT_FLOAT_EQ(plain->v, 4.0f / 64);
    // The far edge is position plus size over the page size: (2 + 20) / 128 across and (4 + 10) /
    // 64 down.
    EXPECT_FLOAT_EQ(plain->u2, 22.0f / 128);
    EXPECT_FLOAT_EQ(plain->v2, 14.0f / 64);

    // A turned region takes height x width on the page.
    auto* turned = atlas->findRegion("turned");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->degrees, 90);
    EXPECT_EQ(turned->index, 2);
    // The 20 x 10 region takes 10 across and 20 down, so its edges are 30 + 10 = 40 and 0 + 20 =
    // 20.
    EXPECT_FLOAT_EQ(turned->u2, 40.0f / 128);
    EXPECT_FLOAT_EQ(turned->v2, 20.0f / 64);
    EXPECT_EQ(turned->originalWidth, 24);
    EXPECT_EQ(turned->offsetY, 3);

    auto* last = atlas->findRegion("last");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->page, &atlas->pages()[1]);
    EXPECT_EQ(last->originalWidth, 8);   // no orig: the packed size
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

TEST(Atlas, ReadsNewerKeysAndPremultipliedAlpha) {
    // bounds holds x, y, width and height; offsets holds the offset and then the original size.
    auto atlas = parse("page.png\n   size: 64, 64\n   pma: true\nhead\n   bounds: 2, 3, 10, 20\n"
                       "   offsets: 1, 2, 12, 24\n   rotate: 90\n");
    EXPECT_TRUE(atlas->pages()[0].pma);
    auto* head = atlas->findRegion("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->degrees, 90);
    EXPECT_EQ(head->width, 10);
    EXPECT_EQ(head->height, 20);
    EXPECT_EQ(head->offsetX, 1);
    EXPECT_EQ(head->offsetY, 2);
    EXPECT_EQ(head->originalHeight, 24);
    // Width and height stay as written, but the turned box on the page ends at 2 + 20 = 22 and 3 +
    // 10 = 13.
    EXPECT_FLOAT_EQ(head->u2, 22.0f / 64);
    EXPECT_FLOAT_EQ(head->v2, 13.0f / 64);
}

TEST(Atlas, ByteOrderMarkAndWindowsLineEnds) {
    auto atlas = parse("\xEF\xBB\xBF\r\np.png\r\nsize: 16,16\r\nr\r\n  xy: 0, 0\r\n  size: 4, 4\r\n");
    // The exact match shows that neither the byte order mark nor a carriage return sticks to the
    // name.
    EXPECT_EQ(atlas->pages()[0].name, "p.png");
    EXPECT_NE(atlas->findRegion("r"), nullptr);
}

TEST(Atlas, PageLoaderMaySupplyTheSize) {
    // The text has no size line, so the callback must run before coordinates are worked out: 4 /
    // 16 needs the height set here.
    auto atlas = Atlas::parse("p.png\nr\n  xy: 0, 0\n  size: 4, 4\n", [](AtlasPage& p) {
        p.width = 8;
        p.height = 16;
    });
    EXPECT_FLOAT_EQ(atlas->findRegion("r")->v2, 4.0f / 16);
}

TEST(Atlas, RefusesBadTextWithItsLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"p.png\nsize: 64,64\nr\n  xy: 1, x\n", "atlas: line 4: 'x' is not a whole number"},
        {"p.png\nsize: 64,64\nr\n  rotate: 180\n  xy: 0,0\n  size: 2,2\n", "rotation 180 is not supported"},
        {"p.png\nsize: 64,64\nr\n  xy: 60, 0\n  size: 8, 8\n", "region 'r' does not lie inside its page 'p.png'"},
        {"p.png\nsize: 64,64\nr\n  rotate: true\n  xy: 0, 50\n  size: 20, 4\n", "does not lie inside"},
        {"p.png\nr\n  xy: 0, 0\n  size: 8, 8\n", "page 'p.png' has no size"},
        {"size: 64,64\n", "line 1: a field before any page"},
        {"\n\n", "atlas: no pages"},
        {"p.png\nsize: 64,64\nr\n  size: 8\n", "expected 2 numbers"},
    };
    // Messages are matched by part. In the fourth text, the turned 20 x 4 region at y 50 reaches
    // 70 on a 64 high page; unturned, it would end at 54 and fit.
    for (const auto& c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const eng::skel::SkeletonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
