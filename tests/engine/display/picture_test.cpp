/*
 * Checks that pictures, sheets, meshes and text get their sizes right and that failed loads say
 * why. The picture tests write tiny files into a temporary folder, just enough of a header for the
 * size to be read, and load them through a resolver rooted there. Text needs no files: its size is
 * an estimate worked out from the character count and the font size.
 */
#include "engine/core/engine.h"
#include "engine/core/folder_resolver.h"
#include "engine/display/builtin_asset_info.h"
#include "support/fixture_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Writes the number with its highest byte first, the byte order of PNG fields: 120 becomes 0, 0,
// 0, 120.
std::string be32(unsigned v) {
    return {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
}

std::string pngHeader(unsigned w, unsigned h) {
    // The 13 is the length of the IHDR data: two sizes of 4 bytes and 5 more. The last literal
    // needs its explicit length because it holds zero bytes, at which a plain C string would end.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5);
}

// SOI, an APP0 segment to skip, then a baseline frame header.
std::string jpegHeader(unsigned w, unsigned h) {
    std::string s = "\xFF\xD8";
    // The segment's length field, 0x10 = 16, counts itself but not the two marker bytes, hence 18
    // bytes in all. A reader has to step by that length to reach the frame header.
    s += std::string("\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
    s += std::string("\xFF\xC0\x00\x11\x08", 5);
    // JPEG stores the height before the width, the reverse of PNG, each as two bytes with the high
    // one first.
    s += char(h >> 8), s += char(h & 0xFF), s += char(w >> 8), s += char(w & 0xFF);
    s += std::string(12, '\x01');
    return s;
}

// The engine keeps to a pointer to the resolver, so it is made in SetUp once the resolver has its
// folder, and is declared last so that it is destroyed first. The random number in the folder's
// name keeps test runs apart.
struct PictureTest : ::testing::Test {
    fs::path root;
    FolderResolver resolver;
    VirtualClock clock;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        std::random_device rd;
        root = fs::temp_directory_path() / ("pr_picture_" + std::to_string(rd()));
        fs::create_directories(root / "resource" / "img");
        fs::create_directories(root / "documents");
        resolver = FolderResolver(root);
        engine = std::make_unique<Engine>(clock, &resolver);
        write("resource/img/box.png", pngHeader(120, 80));
        write("resource/img/photo.jpg", jpegHeader(640, 1136));
        write("resource/img/broken.png", "not a picture");
        write("documents/sheet.png", pngHeader(300, 200));
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& rel, const std::string& bytes) { test::writeFixture(root / rel, bytes); }
};

} // namespace

TEST_F(PictureTest, ImagesTakeTheirSizeFromTheFile) {
    Display& d = engine->display();
    auto png = d.newImage({}, "img/box.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 120);
    EXPECT_EQ(png->height(), 80);
    EXPECT_EQ(png->path(), "img/box.png");
    EXPECT_EQ(png->file(), root / "resource/img/box.png");
    auto jpg = d.newImage({}, "img/photo.jpg");
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->width(), 640);
    EXPECT_EQ(jpg->height(), 1136);
    jpg->setSize(1280, 1136);  // stretched
    EXPECT_EQ(jpg->width(), 1280);
    // Stretching changes the drawn size only; the size read from the file stays.
    EXPECT_EQ(jpg->naturalSize().width, 640);
}

TEST_F(PictureTest, LoadFailuresGiveANullRefAndAReason) {
    Display& d = engine->display();
    // A path that climbs out of the resource folder or is absolute gets the same reason as a
    // missing file. The documents case differs: the name is accepted though no such file was
    // written there, so it fails only at reading.
    struct Case {
        const char* path;
        BaseDir base;
        const char* why;
    } cases[] = {
        {"img/missing.png", BaseDir::Resource, "cannot find resource:img/missing.png"},
        {"img/broken.png", BaseDir::Resource, "cannot read picture resource:img/broken.png"},
        {"../outside.png", BaseDir::Resource, "cannot find resource:../outside.png"},
        {"/etc/passwd", BaseDir::Resource, "cannot find resource:/etc/passwd"},
        {"img/box.png", BaseDir::Documents, "cannot read picture documents:img/box.png"},
    };
    std::size_t before = engine->root()->numChildren();
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(d.newImage({}, c.path, c.base, &why)) << c.path;
        EXPECT_EQ(why, c.why);
    }
    // A failed load must not leave a half-made object in the root.
    EXPECT_EQ(engine->root()->numChildren(), before);
}

TEST_F(PictureTest, ImageSheetFramesAndMesh) {
    Display& d = engine->display();
    auto frames = Display::gridFrames({300, 200}, 100, 100);
    // 300 / 100 = 3 columns and 200 / 100 = 2 rows give 6 frames. The optional last argument caps
    // the number, and 0 sets no cap: below, 3 x 4 = 12.
    EXPECT_EQ(frames.size(), 6u);
    EXPECT_EQ(Display::gridFrames({300, 200}, 100, 100, 4).size(), 4u);
    auto sheet = d.newImageSheet({}, "sheet.png", BaseDir::Documents, Display::gridFrames({300, 200}, 100, 50, 0));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->numFrames(), 12u);
    EXPECT_TRUE(sheet->setFrame(5));
    // Frames count from 1, row by row: 1 to 3 fill the top row, 4 starts the second, and 5 lies at
    // x 100, y 50.
    EXPECT_EQ(sheet->currentFrame().x, 100);
    EXPECT_EQ(sheet->currentFrame().y, 50);
    EXPECT_FALSE(sheet->setFrame(13));
    EXPECT_FALSE(sheet->setFrame(0));
    // The refused numbers 13 and 0 leave the current frame as it was.
    EXPECT_EQ(sheet->frame(), 5);
    EXPECT_FALSE(d.newImageSheet({}, "sheet.png", BaseDir::Documents, {}));

    auto mesh = d.newMesh({}, "img/box.png", BaseDir::Resource);
    ASSERT_TRUE(mesh);
    mesh->vertices = {{0, 0, 0, 0}, {100, 0, 1, 0}, {0, 100, 0, 1}};
    mesh->indices = {0, 1, 2};
    EXPECT_EQ(mesh->width(), 100);
    EXPECT_TRUE(mesh->hitsLocal({10, 10}));
    // Inside the mesh's 100 x 100 box but outside its triangle, whose long edge runs where x + y =
    // 100.
    EXPECT_FALSE(mesh->hitsLocal({90, 90}));
}

TEST(BuiltinAssetInfo, TextEstimateWrapsAndCountsWideCharacters) {
    BuiltinAssetInfo info;
    struct Case {
        const char* text;
        double wrap;
        double w, h;
    } cases[] = {
        {"abcde", 0, 30, 12},               // 5 x 0.6 x 10
        {"ab\ncdef", 0, 24, 24},            // widest line, two lines
        {"\xE3\x81\x82\xE3\x81\x84", 0, 20, 12},  // two kana: 10 each
        {"abcdefghij", 25, 24, 36},         // 4 per line: 4 + 4 + 2
        {"", 0, 0, 12},
    };
    for (const Case& c : cases) {
        Size s = info.measureText({}, 10, c.text, c.wrap);
        EXPECT_NEAR(s.width, c.w, 1e-9) << c.text;
        EXPECT_NEAR(s.height, c.h, 1e-9) << c.text;
    }
    EXPECT_FALSE(pngSize("\x89PNG"));
    EXPECT_FALSE(jpegSize(std::string("\xFF\xD8\xFF\xE0\x00\x01", 6)));  // bad segment length
}

TEST(TextObject, MeasuredSizeFollowsTheTextAndBox) {
    VirtualClock clock;
    Engine engine(clock);
    auto t = engine.display().newText({}, {.text = "abc", .x = 620, .y = 986, .fontSize = 30, .align = TextAlign::Right});
    // 3 characters x 0.6 x 30 = 54, and twice that once the text has 6.
    EXPECT_NEAR(t->width(), 54, 1e-9);
    t->setText("abcdef");
    EXPECT_NEAR(t->width(), 108, 1e-9);
    auto boxed = engine.display().newText({}, {.text = "abcdefghij", .width = 25, .height = 100, .fontSize = 10});
    // A given box sets the object's size, while measured() still tells what the text itself takes:
    // 3 lines of 12.
    EXPECT_EQ(boxed->width(), 25);
    EXPECT_EQ(boxed->height(), 100);
    EXPECT_NEAR(boxed->measured().height, 36, 1e-9);
}
