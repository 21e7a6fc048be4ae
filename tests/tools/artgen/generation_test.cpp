// Runs the built artgen on a small source tree and checks what it writes: pictures, positions
// files, sounds, the copied data and font, and the stage archives the server hands out.
#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>

#include "artgen_run.h"
#include "support/fixture_file.h"

namespace {
namespace fs = std::filesystem;
using artgen_test::readFile;
using artgen_test::TempTree;

// Each picture feeds a different check: box.png is opaque and has a half-unit y, bg.jpg has no
// position and so must stay out of positions.json, and clear.png ends its colour in 00, an alpha
// of zero. The tests repeat these sizes, colours and positions as literals, so a change here must
// be carried over to them.
const char* kImages = R"({
  "folder": "images", "positions": true,
  "pictures": [
    {"path": "ui/box.png", "x": 100, "y": 200.5, "w": 64, "h": 48, "color": "#336699"},
    {"path": "ui/bg.jpg", "w": 80, "h": 60, "color": "#cc3300"},
    {"path": "ui/clear.png", "x": 320, "y": 568, "w": 40, "h": 30, "color": "#ffffff00", "label": false}
  ]
})";
// SoundsLastTheirLength lists the same paths and lengths again, so the two places have to change
// together.
const char* kAudio = R"({
  "folder": "audio",
  "sounds": [{"path": "se/short.mp3", "ms": 300}, {"path": "bgm/long.mp3", "ms": 2000}]
})";
const char* kStage = R"({
  "folder": "images/stages/st1", "positions": true, "archive": true,
  "pictures": [{"path": "item/key.png", "x": 10, "y": 20, "w": 16, "h": 16}]
})";
// Packed into st1's skeleton archive through kStageSkelo, where the archive test looks for the
// animation jump. The part's colour is written without a # sign, unlike the pictures' colours.
const char* kPuff = R"({
  "name": "puff",
  "bones": [{"name": "root"}],
  "parts": [{"name": "cloud", "bone": "root", "width": 20, "height": 10, "color": "cccccc"}],
  "animations": [{"name": "jump", "length": 0.5, "events": [{"name": "pop", "time": 0.25}]}]
})";
// The manifest path counts from art/: skeletons/puff.json is the file that writeFixture puts at
// art/skeletons/puff.json.
const char* kStageSkelo = R"({
  "folder": "skelo_data/st1", "archive": true,
  "skeletons": [{"manifest": "skeletons/puff.json"}]
})";
// There is no positions key here, yet the test for st2 expects a positions.json next to bg.jpg.
const char* kBundled = R"({
  "folder": "images/stages/st2", "archive": true,
  "pictures": [{"path": "bg.jpg", "w": 16, "h": 16}]
})";
// With a side of 40 and a hole of 10, the disc is centred on (20, 20) and spans about 10 to 30
// along the middle column.
const char* kIris = R"({
  "folder": "images",
  "pictures": [{"path": "ui/iris.png", "w": 40, "h": 40, "color": "#ffffff", "label": false, "hole": 10}]
})";
const char* kServed = R"({
  "folder": "zarto/pell_ridge/popup", "served": true,
  "pictures": [{"path": "banner.png", "w": 20, "h": 10, "color": "#112233"}]
})";
// The stages differ in how they ship: st1 is downloaded and has a version, st2 is bundled and has
// an empty version, and st3 is downloaded but has neither art nor a version entry.
const char* kStages = R"([
  {"stageId": "st1", "name": "one", "unlocked": true, "cleared": false, "dl": true},
  {"stageId": "st2", "name": "two", "unlocked": true, "cleared": false, "dl": false},
  {"stageId": "st3", "name": "three", "unlocked": false, "cleared": false, "dl": true}
])";
// An empty version and a missing one are different cases: st2 is served straight under prod/,
// while st3, which is absent here, is expected under prod/1/.
const char* kVersions = R"([{"stageId": "st1", "version": "3"}, {"stageId": "st2", "version": ""}])";
// The endUniqId names the generated pictures: 1-1 gives ui/collection/thumbnail/1-1.png and
// sns/1-1.jpg. The stageId clear is not in kStages, and its share picture is expected in the app's
// resources.
const char* kEndings = R"([
  {"stageId": "st1", "endId": 1, "name": "a", "endUniqId": "1-1", "shareFile": "", "unlocked": false, "rarity": 1},
  {"stageId": "clear", "endId": 1, "name": "b", "endUniqId": "16-1", "shareFile": "", "unlocked": false, "rarity": 1}
])";

// Lays out the source tree for a full run. Stage st1 gets two manifests, one for pictures and one
// for skeletons, which end up in two archives of the same stage.
void writeFixture(const TempTree& t) {
    t.write("art/images.json", kImages);
    t.write("art/audio.json", kAudio);
    t.write("art/stages/st1.json", kStage);
    t.write("art/stages/st2.json", kBundled);
    t.write("art/stages/st1_skelo.json", kStageSkelo);
    t.write("art/skeletons/puff.json", kPuff);
    t.write("art/served.json", kServed);
    t.write("art/iris.json", kIris);
    t.write("JSON/stages.json", kStages);
    t.write("JSON/image_versions.json", kVersions);
    t.write("JSON/endings.json", kEndings);
    t.write("views/stage_select/stamp_positions.json", R"({"1": {"x": 1, "y": 2}})");
}

// The channels are ints so that sums and differences do not wrap: the fill of box.png adds up to
// 51 + 102 + 153 = 306, more than a byte can hold.
struct Pixel {
    int r, g, b, a;
};

// Loads a picture and reads pixels through an RGBA copy.
class Image {
public:
    // A file that cannot be loaded leaves rgba_ null, so a test has to assert ok() before it asks
    // for a size or a pixel.
    explicit Image(const fs::path& file) {
        SDL_Surface* s = IMG_Load(file.c_str());
        if (s) {
            // Whatever format the file decodes to, the copy has four bytes per pixel in the memory
            // order R, G, B, A, which at() relies on. The copy is a new surface, so the loaded one
            // can be freed right after.
            rgba_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Image() { SDL_FreeSurface(rgba_); }
    bool ok() const { return rgba_ != nullptr; }
    int w() const { return rgba_->w; }
    int h() const { return rgba_->h; }
    Pixel at(int x, int y) const {
        // Rows are stepped by pitch, which is in bytes and may include padding, and not by width
        // times four. The coordinates are not checked and must lie inside the picture.
        const uint8_t* p = static_cast<const uint8_t*>(rgba_->pixels) + y * rgba_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* rgba_ = nullptr;
};

// A tolerance of 0 demands the exact colour, which suits PNG; the JPEG test allows 6 per channel
// because its compression is lossy.
void expectNear(Pixel p, Pixel want, int tolerance) {
    EXPECT_NEAR(p.r, want.r, tolerance);
    EXPECT_NEAR(p.g, want.g, tolerance);
    EXPECT_NEAR(p.b, want.b, tolerance);
    EXPECT_NEAR(p.a, want.a, tolerance);
}

// Duration of an MPEG-1 layer III file from its frames, leaving out the encoder's info frame.
double mp3Millis(const std::string& bytes) {
    // Indexed by the upper four bits of the third header byte. Both ends of the table are 0, for
    // the free and the forbidden bitrate, and lead to the -1 below.
    static const int kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates[4] = {44100, 48000, 32000, 0};
    size_t i = 0;
    if (bytes.compare(0, 3, "ID3") == 0 && bytes.size() > 10) {
        auto b = [&](size_t k) { return static_cast<size_t>(static_cast<uint8_t>(bytes[k])); };
        // An ID3v2 tag stores its size in four bytes of seven bits each and leaves out its own
        // ten-byte header. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame starts
        // at 267.
        i = 10 + (b(6) << 21 | b(7) << 14 | b(8) << 7 | b(9));
    }
    long frames = 0;
    int rate = 0;
    bool first = true;
    while (i + 4 <= bytes.size()) {
        auto u = [&](size_t k) { return static_cast<uint8_t>(bytes[i + k]); };
        if (u(0) != 0xff || (u(1) & 0xfe) != 0xfa) return -1;   // MPEG-1 layer III sync expected
        int bitrate = kbps[u(2) >> 4] * 1000;
        rate = rates[(u(2) >> 2) & 3];
        if (bitrate == 0 || rate == 0) return -1;
        // The length of the whole frame, header included, and the step to the next one. At 128
        // kbps and 44100 Hz it is 144 * 128000 / 44100 = 417 bytes, or 418 when the padding bit is
        // set.
        size_t len = 144 * bitrate / rate + ((u(2) >> 1) & 1);
        std::string frame = bytes.substr(i, len);
        // Counting the info frame would add 1152 samples of no sound, about 26 ms at 44100 Hz. The
        // test is limited to the first frame, so chance bytes in later audio data cannot drop a
        // frame.
        bool info = first && (frame.find("Info") != std::string::npos || frame.find("Xing") != std::string::npos);
        if (!info) ++frames;
        first = false;
        i += len;
    }
    // A layer III frame of MPEG-1 holds 1152 samples, so 12 frames at 44100 Hz last about 313 ms.
    // Empty input never sets the rate and gives -1, which fails the lower bound in
    // SoundsLastTheirLength.
    return rate ? frames * 1152.0 * 1000.0 / rate : -1;
}

// The map sorts entries by name whatever their order in the archive, which is what lets a test
// compare the names with a fixed list. Folder entries such as st1/ are kept too.
std::map<std::string, std::string> zipEntries(const fs::path& file) {
    std::map<std::string, std::string> out;
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
    if (!z) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        std::string data(st.size, '\0');
        if (zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0)) {
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
        out[st.name] = data;
    }
    zip_close(z);
    return out;
}

// One run of the tool serves all tests of this suite, so they must only read the tree. Tests that
// change the input or run the tool again belong in the Regeneration tests, which make a tree of
// their own.
class Generation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = new TempTree;
        writeFixture(*tree_);
        result_ = new artgen_test::RunResult(tree_->run());
    }
    static void TearDownTestSuite() {
        delete result_;
        delete tree_;
    }
    // A failed run stops each test here with the tool's output, before its body can report missing
    // files.
    void SetUp() override { ASSERT_EQ(result_->exitCode, 0) << result_->output; }
    const TempTree& t() const { return *tree_; }
    // The root of the stage archives. A version follows as a folder of its own when it is not
    // empty: prod/3/images/stages/st1.zip, but prod/images/stages/st2.zip.
    fs::path prod() const { return t().serverRoot() / "zarto/pell_ridge/resources/prod"; }

    static TempTree* tree_;
    static artgen_test::RunResult* result_;
};
TempTree* Generation::tree_ = nullptr;
artgen_test::RunResult* Generation::result_ = nullptr;

TEST_F(Generation, PngHasItsSizeColourAndDarkerBorder) {
    Image img(t().resources() / "images/ui/box.png");
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.w(), 64);
    EXPECT_EQ(img.h(), 48);
    expectNear(img.at(32, 40), {0x33, 0x66, 0x99, 255}, 0);
    Pixel border = img.at(0, 47);
    EXPECT_LT(border.r + border.g + border.b, 0x33 + 0x66 + 0x99);
    expectNear(img.at(1, 24), border, 0);   // two units wide
    expectNear(img.at(2, 24), {0x33, 0x66, 0x99, 255}, 0);
}

// Along column 20 the samples lie 0, 9 and 12 pixels from the centre, on either side of the radius
// of 10; the corner sample at (5, 5) is about 21 away.
TEST_F(Generation, AHoleIsABlackDiscAtTheCentre) {
    Image img(t().resources() / "images/ui/iris.png");
    ASSERT_TRUE(img.ok());
    expectNear(img.at(20, 20), {0, 0, 0, 255}, 0);
    expectNear(img.at(20, 11), {0, 0, 0, 255}, 0);   // inside the radius of 10
    expectNear(img.at(20, 8), {255, 255, 255, 255}, 0);
    expectNear(img.at(5, 5), {255, 255, 255, 255}, 0);
}

TEST_F(Generation, TransparentColourStaysTransparentInside) {
    Image img(t().resources() / "images/ui/clear.png");
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.at(20, 15).a, 0);
}

TEST_F(Generation, JpegHasItsSizeAndColour) {
    fs::path file = t().resources() / "images/ui/bg.jpg";
    // The signature is checked on the raw bytes because IMG_Load goes by content: a PNG saved
    // under a .jpg name would load all the same.
    EXPECT_EQ(readFile(file).compare(0, 3, "\xff\xd8\xff"), 0);
    Image img(file);
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.w(), 80);
    EXPECT_EQ(img.h(), 60);
    expectNear(img.at(40, 45), {0xcc, 0x33, 0x00, 255}, 6);
}

// The whole document is compared, so an extra entry fails as well, such as one for bg.jpg. The
// thumbnails appear at (320, 568) although no manifest lists them; they come from endings.json.
TEST_F(Generation, PositionsFileListsCentredPngsOnly) {
    auto doc = nlohmann::json::parse(readFile(t().resources() / "images/positions.json"));
    nlohmann::json want = {
        {"ui/box.png", {{"x", 100}, {"y", 200.5}}},
        {"ui/clear.png", {{"x", 320}, {"y", 568}}},
        {"ui/collection/thumbnail/1-1.png", {{"x", 320}, {"y", 568}}},
        {"ui/collection/thumbnail/16-1.png", {{"x", 320}, {"y", 568}}},
    };
    EXPECT_EQ(doc, want);
}

TEST_F(Generation, SoundsLastTheirLength) {
    for (auto [path, ms] : {std::pair{"audio/se/short.mp3", 300}, std::pair{"audio/bgm/long.mp3", 2000}}) {
        double got = mp3Millis(readFile(t().resources() / path));
        // The result comes in whole frames and includes encoder padding, so the window is wider
        // above than below: 270 to 410 ms for the 300 ms sound.
        EXPECT_GE(got, ms - 30) << path;
        EXPECT_LE(got, ms + 110) << path;
    }
}

TEST_F(Generation, DataAndFontAreCopiedIn) {
    EXPECT_EQ(readFile(t().resources() / "JSON/stages.json"), kStages);
    EXPECT_TRUE(fs::exists(t().resources() / "views/stage_select/stamp_positions.json"));
    EXPECT_GT(fs::file_size(t().resources() / "CP Font.otf"), 1000u);
    // The manifests are input to the tool and must not ship with the game.
    EXPECT_FALSE(fs::exists(t().resources() / "art"));
}

TEST_F(Generation, EndingsGetThumbnailsAndSharePictures) {
    Image thumb(t().resources() / "images/ui/collection/thumbnail/1-1.png");
    ASSERT_TRUE(thumb.ok());
    EXPECT_EQ(thumb.w(), thumb.h());
    // The game-wide ends share from the app; a stage's share picture comes with its download.
    EXPECT_TRUE(fs::exists(t().resources() / "images/stages/clear/sns/16-1.jpg"));
    EXPECT_FALSE(fs::exists(t().resources() / "images/stages/st1"));
}

TEST_F(Generation, DownloadedStageArchiveHoldsItsFolderListAndVersion) {
    auto entries = zipEntries(prod() / "3/images/stages/st1.zip");
    std::vector<std::string> names;
    for (auto& [name, data] : entries) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"st1/", "st1/filelist.txt", "st1/item/key.png", "st1/positions.json",
                                              "st1/sns/1-1.jpg", "st1/version.txt"}));
    // The list is relative to the stage folder and sorted, and names neither itself nor
    // version.txt. The share picture in it stems from endings.json and not from the stage's
    // manifest.
    EXPECT_EQ(entries["st1/filelist.txt"], "item/key.png\npositions.json\nsns/1-1.jpg\n");
    EXPECT_EQ(entries["st1/version.txt"], "3");
    EXPECT_EQ(nlohmann::json::parse(entries["st1/positions.json"]), (nlohmann::json{{"item/key.png", {{"x", 10}, {"y", 20}}}}));

    auto skelo = zipEntries(prod() / "3/skelo_data/st1.zip");
    EXPECT_EQ(skelo["st1/filelist.txt"], "puff.atlas\npuff.json\npuff.png\n");
    EXPECT_EQ(skelo["st1/version.txt"], "3");
    auto skeleton = nlohmann::json::parse(skelo["st1/puff.json"]);
    EXPECT_TRUE(skeleton["animations"].contains("jump"));
    // The atlas has to name its page picture, which lies beside it in the archive.
    EXPECT_NE(skelo["st1/puff.atlas"].find("puff.png"), std::string::npos);
}

TEST_F(Generation, BundledStageWithEmptyVersionIsServedWithoutVersionFolderAndShipped) {
    EXPECT_EQ(zipEntries(prod() / "images/stages/st2.zip")["st2/version.txt"], "");
    // No manifest gives st2 a skeleton, but its skeleton archive must exist all the same.
    EXPECT_TRUE(fs::exists(prod() / "skelo_data/st2.zip"));
    EXPECT_EQ(readFile(t().resources() / "images/stages/st2/filelist.txt"), "bg.jpg\npositions.json\n");
    EXPECT_TRUE(fs::exists(t().resources() / "images/stages/st2/bg.jpg"));
}

TEST_F(Generation, ServedPicturesGoToTheServersRootOnly) {
    Image banner(t().serverRoot() / "zarto/pell_ridge/popup/banner.png");
    EXPECT_EQ(banner.w(), 20);
    EXPECT_FALSE(fs::exists(t().resources() / "zarto"));
}

TEST_F(Generation, DownloadedStageWithoutArtStillGetsBothArchivesAndAPositionsFile) {
    auto images = zipEntries(prod() / "1/images/stages/st3.zip");
    EXPECT_EQ(images["st3/filelist.txt"], "positions.json\n");
    // Without art the positions file is still there and holds an empty object.
    EXPECT_EQ(nlohmann::json::parse(images["st3/positions.json"]), nlohmann::json::object());
    EXPECT_EQ(images["st3/version.txt"], "1");   // no entry in the versions file
    EXPECT_EQ(zipEntries(prod() / "1/skelo_data/st3.zip")["st3/filelist.txt"], "");
}

TEST(Regeneration, ReusesEncodedSoundsAndDropsFilesNoLongerNamed) {
    TempTree t;
    writeFixture(t);
    ASSERT_EQ(t.run().exitCode, 0);
    std::string before = readFile(t.resources() / "audio/se/short.mp3");
    // The new manifest no longer names box.png, so the picture left by the first run has to
    // disappear.
    t.write("art/images.json", R"({"folder": "images", "pictures": [{"path": "ui/bg.jpg", "w": 8, "h": 8}]})");
    // An encoder that always fails: the second run must take every sound from the cache.
    auto again = t.run({"--lame", "false"});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(readFile(t.resources() / "audio/se/short.mp3"), before);
    EXPECT_FALSE(fs::exists(t.resources() / "images/ui/box.png"));
}

TEST(Regeneration, EncoderFailureIsReportedAsFailure) {
    TempTree t;
    t.write("art/audio.json", kAudio);
    // The same option as in the test above, but in a fresh tree without cached sounds, so the
    // encoder has to run and its failure shows.
    auto r = t.run({"--lame", "false"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("encoder"), std::string::npos) << r.output;
}

TEST(Regeneration, RefusesToEmptyAFolderItDidNotMake) {
    TempTree t;
    writeFixture(t);
    // Here the output folder exists before the tool has ever run. In the first Regeneration test
    // the tool made the folder itself, and there it may remove old files.
    fs::create_directories(t.resources());
    test::writeFixture(t.resources() / "precious.txt", "keep");
    auto r = t.run();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(fs::exists(t.resources() / "precious.txt"));
}

} // namespace
