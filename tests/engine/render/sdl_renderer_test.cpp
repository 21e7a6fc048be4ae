// The SDL renderer drawn into a software surface: pictures with tint, rotation, mirroring and
// sheared parents land where their transforms say; shapes, clips, texts and letterbox bars.
#include "engine/render/test_pictures.h"

#include "engine/display/group.h"
#include "engine/render/sdl_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace eng;
using render_test::Scene;

namespace {

::testing::AssertionResult near(Pixel got, Pixel want, int tol = 4) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tol; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure() << "pixel (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                             << ") wanted (" << int(want.r) << "," << int(want.g) << ","
                                             << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

const Pixel kBlack{0, 0, 0, 255};
const Pixel kWhite{255, 255, 255, 255};

struct Drawn : Scene {
    SdlSoftwareTarget target{640, 1136};
    SdlRenderer renderer{target.renderer(), fonts};
    Drawn() { renderer.setPresent(false); }
    void draw() { renderer.render(engine.registry().root()); }
    Pixel at(double x, double y) const { return target.pixel(int(x), int(y)); }
};

// A 40 x 20 picture: white on the left half, blue on the right.
Ref<Image> twoBands(Drawn& d, Ref<Group> parent = {}) {
    render_test::writeBands(d.resource("pic/bands.png"), 40, 20, {{255, 255, 255, 255}, {0, 0, 255, 255}});
    return d.engine.display().newImage(parent, "pic/bands.png");
}

}  // namespace

TEST(SdlRenderer, PicturePlacementTintRotationAndMirroring) {
    // Where the picture's left (white) and right (blue) halves end up, as offsets from (320, 500).
    struct Case {
        const char* what;
        double rotation, xScale, parentXScale;
        double leftDx, leftDy;  // a point in the left half after placement
    };
    const Case cases[] = {
        {"plain", 0, 1, 1, -10, 0},
        {"rotated clockwise", 90, 1, 1, 0, -10},
        {"rotated and mirrored", 90, -1, 1, 0, 10},
        {"mirrored", 0, -1, 1, 10, 0},
        {"rotated inside a stretched parent", 45, 1, 2, -14, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawn d;
        auto parent = d.engine.display().newGroup();
        parent->x = 320, parent->y = 500, parent->xScale = c.parentXScale;
        auto img = twoBands(d, parent);
        ASSERT_TRUE(img);
        img->rotation = c.rotation;
        img->xScale = c.xScale;
        img->setFillColor(1, 0.5, 1);
        d.draw();
        const Pixel tintedWhite{255, 128, 255, 255}, blue{0, 0, 255, 255};
        EXPECT_TRUE(near(d.at(320 + c.leftDx, 500 + c.leftDy), tintedWhite));
        EXPECT_TRUE(near(d.at(320 - c.leftDx, 500 - c.leftDy), blue));
        EXPECT_TRUE(near(d.at(320, 500 + 40), kBlack));
        EXPECT_TRUE(near(d.at(320 + 40, 500), kBlack));
    }
}

TEST(SdlRenderer, AnchorAndAlphaBlendOverWhatIsBelow) {
    Drawn d;
    auto back = d.engine.display().newRect({}, 320, 568, 640, 1136);
    back->setFillColor(1, 0, 0);
    auto img = twoBands(d);
    img->anchorX = 0, img->anchorY = 0;  // top-left corner at (100, 100)
    img->x = 100, img->y = 100;
    img->alpha = 0.5;
    d.draw();
    EXPECT_TRUE(near(d.at(105, 110), {255, 128, 128, 255}));  // white over red at half
    EXPECT_TRUE(near(d.at(135, 110), {128, 0, 128, 255}));    // blue over red at half
    EXPECT_TRUE(near(d.at(95, 110), {255, 0, 0, 255}));
}

TEST(SdlRenderer, ImageSheetShowsOnlyItsCurrentFrame) {
    Drawn d;
    render_test::writeBands(d.resource("sheet.png"), 40, 10, {{255, 0, 0, 255}, {0, 255, 0, 255}});
    auto sheet = d.engine.display().newImageSheet({}, "sheet.png", BaseDir::Resource,
                                                  Display::gridFrames({40, 10}, 20, 10));
    ASSERT_TRUE(sheet);
    sheet->x = 50, sheet->y = 50;
    sheet->setFrame(2);
    d.draw();
    EXPECT_TRUE(near(d.at(45, 50), {0, 255, 0, 255}));
    EXPECT_TRUE(near(d.at(55, 50), {0, 255, 0, 255}));
    EXPECT_TRUE(near(d.at(65, 50), kBlack));
}

TEST(SdlRenderer, ShapesFillAndStroke) {
    Drawn d;
    auto& disp = d.engine.display();
    auto rect = disp.newRect({}, 100, 100, 80, 40);
    rect->setFillColor(0, 1, 0);
    rect->strokeWidth = 4;
    rect->setStrokeColor(1, 0, 0);
    auto rounded = disp.newRoundedRect({}, 300, 100, 100, 100, 30);
    rounded->setFillColor(0, 0, 1);
    auto circle = disp.newCircle({}, 500, 100, 30);
    circle->setFillColor(1, 1, 0);
    auto line = disp.newLine({}, 100, 300, 300, 300);
    line->strokeWidth = 6;
    line->setStrokeColor(1, 0, 1);
    auto turned = disp.newRect({}, 500, 300, 100, 10);
    turned->rotation = 90;
    d.draw();
    EXPECT_TRUE(near(d.at(100, 100), {0, 255, 0, 255}));
    EXPECT_TRUE(near(d.at(60, 100), {255, 0, 0, 255}));   // the stroke straddles the edge at x 60
    EXPECT_TRUE(near(d.at(300, 100), {0, 0, 255, 255}));
    EXPECT_TRUE(near(d.at(253, 53), kBlack));              // cut off by the rounded corner
    EXPECT_TRUE(near(d.at(300, 52), {0, 0, 255, 255}));    // edge middle is not
    EXPECT_TRUE(near(d.at(500, 100), {255, 255, 0, 255}));
    EXPECT_TRUE(near(d.at(523, 123), kBlack));             // inside the box, outside the circle
    EXPECT_TRUE(near(d.at(200, 300), {255, 0, 255, 255}));
    EXPECT_TRUE(near(d.at(200, 305), kBlack));
    EXPECT_TRUE(near(d.at(500, 340), kWhite));  // rotated: now tall, not wide
    EXPECT_TRUE(near(d.at(540, 300), kBlack));
}

TEST(SdlRenderer, ContainerClipsItsChildrenAndNestedClipsIntersect) {
    Drawn d;
    auto& disp = d.engine.display();
    auto outer = disp.newContainer({}, 100, 100);
    outer->x = 200, outer->y = 200;  // clip box 150..250
    auto inner = disp.newContainer(outer, 100, 100);
    inner->x = 40;  // clip box 190..290 across, intersected: 190..250
    auto big = disp.newRect(inner, 0, 0, 400, 400);
    auto after = disp.newRect({}, 400, 200, 20, 20);  // drawn after the clips are closed
    after->setFillColor(0, 1, 0);
    (void)big;
    d.draw();
    EXPECT_TRUE(near(d.at(220, 200), kWhite));
    EXPECT_TRUE(near(d.at(180, 200), kBlack));  // inside outer, outside inner
    EXPECT_TRUE(near(d.at(260, 200), kBlack));  // inside inner, outside outer
    EXPECT_TRUE(near(d.at(220, 140), kBlack));
    EXPECT_TRUE(near(d.at(400, 200), {0, 255, 0, 255}));
}

TEST(SdlRenderer, TextIsDrawnInsideItsMeasuredBoxInItsColour) {
    Drawn d;
    TextOptions o;
    o.text = "ここはどこ？\n部屋の中です";
    o.x = 320, o.y = 300, o.width = 150, o.fontSize = 40, o.align = TextAlign::Center;
    auto t = d.engine.display().newText({}, o);
    ASSERT_TRUE(t);
    t->setFillColor(1, 1, 0);
    EXPECT_EQ(t->width(), 150);
    EXPECT_GT(t->measured().height, 3 * 40);  // wrapped onto more than the two given lines
    d.draw();
    Bounds box{320 - 75, 300 - t->height() / 2, 320 + 75, 300 + t->height() / 2};
    int inside = 0, outside = 0;
    for (int y = 200; y < 420; ++y)
        for (int x = 200; x < 440; ++x) {
            Pixel p = d.target.pixel(x, y);
            if (p.r < 40) continue;
            EXPECT_LE(std::abs(int(p.r) - int(p.g)), 40) << "yellow, not another colour";
            EXPECT_LT(p.b, 60);
            (box.contains({x + 0.5, y + 0.5}) ? inside : outside)++;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST(SdlRenderer, EmbossedTextHasItsHighlightBelowRightAndItsShadowAboveLeft) {
    Drawn d;
    TextOptions o;
    o.text = "■";
    o.x = 320, o.y = 300, o.fontSize = 80;
    auto t = d.engine.display().newEmbossedText({}, o);
    ASSERT_TRUE(t && t->emboss);
    t->emboss = Emboss{.highlight = {1, 0, 0, 1}, .shadow = {0, 1, 0, 1}};
    t->setFillColor(0, 0, 1);
    d.draw();
    // Across the glyph's middle row: the shadow's fringe first, the text, then the highlight's.
    int first = -1, last = -1;
    for (int x = 240; x < 400; ++x)
        if (d.target.pixel(x, 300).r + d.target.pixel(x, 300).g + d.target.pixel(x, 300).b > 120) {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GT(last - first, 20);
    EXPECT_TRUE(near(d.at(first, 300), {0, 255, 0, 255}, 90));
    EXPECT_TRUE(near(d.at(last, 300), {255, 0, 0, 255}, 90));
    EXPECT_TRUE(near(d.at((first + last) / 2, 300), {0, 0, 255, 255}));
}

TEST(SdlRenderer, APictureFillColoursTheGlyphsWithThePicture) {
    Drawn d;
    render_test::writeBands(d.resource("pic/fill.png"), 40, 20, {{255, 255, 0, 255}, {0, 255, 255, 255}});
    TextOptions o;
    o.text = "■";
    o.x = 320, o.y = 300, o.fontSize = 80;
    auto t = d.engine.display().newText({}, o);
    t->setFillColor(1, 0, 1);  // the picture's own colours win
    ASSERT_TRUE(d.engine.display().setFillPicture(*t, "pic/fill.png", BaseDir::Resource));
    EXPECT_FALSE(d.engine.display().setFillPicture(*t, "pic/none.png", BaseDir::Resource));
    EXPECT_EQ(t->fillPicture->path, "pic/fill.png");  // a failed fill changes nothing
    d.draw();
    int first = -1, last = -1;
    for (int x = 240; x < 400; ++x)
        if (d.target.pixel(x, 300).g > 120) {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GT(last - first, 20);
    EXPECT_TRUE(near(d.at(first + 3, 300), {255, 255, 0, 255}, 30));
    EXPECT_TRUE(near(d.at(last - 3, 300), {0, 255, 255, 255}, 30));
    EXPECT_TRUE(near(d.at(320, 250), kBlack));  // above the glyph nothing is drawn
}

TEST(SdlRenderer, LetterboxScalesContentAndBlacksOutTheBars) {
    Drawn d;
    SdlSoftwareTarget wide(640, 568);  // half height: content at half size, 160 wide bars
    SdlRenderer r(wide.renderer(), d.fonts);
    r.setPresent(false);
    d.engine.display().newRect({}, 320, 568, 2000, 2000);  // spills past the content area
    auto dot = d.engine.display().newRect({}, 100, 100, 20, 20);
    dot->setFillColor(1, 0, 0);
    r.render(d.engine.registry().root());
    EXPECT_DOUBLE_EQ(r.letterbox().scale, 0.5);
    EXPECT_DOUBLE_EQ(r.letterbox().offsetX, 160);
    EXPECT_TRUE(near(wide.pixel(100, 284), kBlack));
    EXPECT_TRUE(near(wide.pixel(500, 284), kBlack));
    EXPECT_TRUE(near(wide.pixel(170, 284), kWhite));
    EXPECT_TRUE(near(wide.pixel(160 + 50, 50), {255, 0, 0, 255}));
}

TEST(SdlRenderer, MissingPictureFileDrawsNothingAndLoadsOnce) {
    Drawn d;
    auto img = twoBands(d);
    img->x = 100, img->y = 100;
    std::filesystem::remove(d.resource("pic/bands.png"));
    d.draw();
    d.draw();
    EXPECT_TRUE(near(d.at(100, 100), kBlack));
    EXPECT_EQ(d.renderer.textures().pictureCount(), 1u);
}

TEST(SdlRenderer, ScreenshotIsAReadablePng) {
    Drawn d;
    auto img = twoBands(d);
    img->x = 20, img->y = 10;
    d.draw();
    auto file = d.dir.path() / "shot.png";
    std::string err;
    ASSERT_TRUE(d.target.savePng(file, &err)) << err;
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 640);
    EXPECT_EQ(back->h, 1136);
    SDL_FreeSurface(back);
    EXPECT_FALSE(d.target.savePng(d.dir.path() / "no" / "such" / "dir.png", &err));
    EXPECT_NE(err.find("dir.png"), std::string::npos);
}

TEST(SdlRenderer, MeshTrianglesTakeTextureVertexColourAndBlendMode) {
    Drawn d;
    auto back = d.engine.display().newRect({}, 320, 568, 640, 1136);
    back->setFillColor(0, 0.5, 0);
    twoBands(d);  // writes pic/bands.png
    auto quad = [&](float x0, BlendMode blend, float r, float g, float b) {
        auto m = d.engine.display().newMesh({}, "pic/bands.png", BaseDir::Resource);
        m->x = x0, m->y = 600;
        m->blend = blend;
        // A 40 x 20 quad of the whole texture, as two triangles.
        m->vertices = {{0, 0, 0, 0, r, g, b, 1}, {40, 0, 1, 0, r, g, b, 1}, {40, 20, 1, 1, r, g, b, 1}, {0, 20, 0, 1, r, g, b, 1}};
        m->indices = {0, 1, 2, 0, 2, 3};
        return m;
    };
    quad(100, BlendMode::Normal, 1, 0, 0);
    quad(300, BlendMode::Additive, 1, 1, 1);
    auto broken = quad(500, BlendMode::Normal, 1, 1, 1);
    broken->indices = {0, 1, 7};  // out of range: drawn not at all
    d.draw();
    EXPECT_TRUE(near(d.at(110, 610), {255, 0, 0, 255}));    // white texel times red
    EXPECT_TRUE(near(d.at(130, 610), {0, 0, 0, 255}));      // blue texel times red
    EXPECT_TRUE(near(d.at(330, 610), {0, 128, 255, 255}));  // blue added to the green beneath
    EXPECT_TRUE(near(d.at(510, 610), {0, 128, 0, 255}));
}

// Triangles that reach past the screen's edges are cut at them: SDL's software renderer reads
// past its buffers on the parts outside.
TEST(SdlRenderer, MeshTrianglesPastTheScreensEdgesDrawOnlyTheirVisiblePart) {
    Drawn d;
    render_test::writeBands(d.resource("pic/wide.png"), 1288, 1074, {{255, 255, 255, 255}, {0, 0, 255, 255}});
    auto m = d.engine.display().newMesh({}, "pic/wide.png", BaseDir::Resource);
    // Two quads of a skeleton's page, from a little left of the screen to twice its width.
    m->vertices = {{-10.53, 590, 0.0016, 0.527, 1, 1, 1, 1},   {-10.53, 26, 0.0016, 0.0019, 1, 1, 1, 1},
                   {1273.47, 26, 0.9984, 0.0019, 1, 1, 1, 1},   {1273.47, 590, 0.9984, 0.527, 1, 1, 1, 1},
                   {-10.53, 1020, 0.0016, 0.998, 1, 1, 1, 1},   {-10.53, 516, 0.0016, 0.5289, 1, 1, 1, 1},
                   {1273.47, 516, 0.9984, 0.5289, 1, 1, 1, 1},  {1273.47, 1020, 0.9984, 0.998, 1, 1, 1, 1}};
    m->indices = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    d.draw();
    EXPECT_TRUE(near(d.at(5, 400), kWhite));
    EXPECT_TRUE(near(d.at(630, 850), kWhite));
    EXPECT_TRUE(near(d.at(320, 10), kBlack));
}

TEST(SdlRenderer, PictureReplacedOnDiskIsReloadedWhenItComesBack) {
    Drawn d;
    auto img = twoBands(d);
    img->x = 100, img->y = 100;
    d.draw();
    EXPECT_TRUE(near(d.at(90, 100), kWhite));
    auto file = d.resource("pic/bands.png");
    auto before = std::filesystem::last_write_time(file);
    render_test::writeBands(file, 40, 20, {{0, 255, 0, 255}});
    std::filesystem::last_write_time(file, before + std::chrono::seconds(5));
    d.draw();  // still on screen: the texture in use stays
    EXPECT_TRUE(near(d.at(90, 100), kWhite));
    img->isVisible = false;
    d.draw();
    d.draw();
    img->isVisible = true;
    d.draw();
    EXPECT_TRUE(near(d.at(90, 100), {0, 255, 0, 255}));
    EXPECT_EQ(d.renderer.textures().pictureCount(), 1u);
}

TEST(SdlRenderer, TexturesNoLongerDrawnAreFreed) {
    Drawn d;
    auto img = twoBands(d);
    TextOptions o;
    o.text = "0";
    auto counter = d.engine.display().newText({}, o);
    for (int i = 1; i <= 200; ++i) {  // a counter makes a new text texture each frame
        counter->setText(std::to_string(i));
        d.draw();
    }
    EXPECT_LE(d.renderer.textures().textCount(), size_t(SdlTextureCache::kKeepTextFrames + 30 + 1));
    EXPECT_EQ(d.renderer.textures().pictureCount(), 1u);
    img->removeSelf();
    counter->removeSelf();
    for (int i = 0; i < SdlTextureCache::kKeepPictureFrames + 31; ++i) d.draw();
    EXPECT_EQ(d.renderer.textures().pictureCount(), 0u);
    EXPECT_EQ(d.renderer.textures().textCount(), 0u);
}

// A picture mask: the fill shows where the mask is white, not where it is black, half where it
// is grey, and nowhere outside the mask's box; the mask moves and scales about the centre.
TEST(SdlRenderer, APictureMaskShowsTheFillByItsBrightness) {
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, half{128, 0, 127, 255};
    struct Case {
        const char* what;
        double maskX, scale;
        std::vector<std::pair<double, Pixel>> along;  // x on the line y 500, and the colour there
    };
    // The rectangle spans x 220..420; the mask (120 x 60: white, black, grey, white bands of 30)
    // spans 260..380 unmoved.
    const Case cases[] = {
        {"in place", 0, 1, {{240, blue}, {275, red}, {305, blue}, {335, half}, {365, red}, {400, blue}}},
        {"moved right and halved", 50, 0.5, {{300, blue}, {342, red}, {357, blue}, {372, half}, {387, red}, {410, blue}}},
        {"moved past the rectangle's edge", 120, 1, {{360, blue}, {395, red}, {415, blue}, {425, blue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawn d;
        render_test::writeBands(d.resource("mask/bands.png"), 120, 60,
                                {{255, 255, 255, 255}, {0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}});
        auto back = d.engine.display().newRect({}, 320, 568, 640, 1136);
        back->setFillColor(0, 0, 1);
        auto rect = d.engine.display().newRect({}, 320, 500, 200, 100);
        rect->setFillColor(1, 0, 0);
        ASSERT_TRUE(d.engine.display().setMask(*rect, "mask/bands.png", BaseDir::Resource));
        rect->mask->x = c.maskX;
        rect->mask->xScale = rect->mask->yScale = c.scale;
        d.draw();
        for (auto [x, want] : c.along) EXPECT_TRUE(near(d.at(x, 500), want)) << "at x " << x;
        EXPECT_TRUE(near(d.at(c.maskX + 320, 500 - 35 * c.scale), blue)) << "above the mask";
    }
}

TEST(SdlRenderer, AMaskTakenOffShowsTheWholeRectangleAndOnlyPlainRectanglesTakeOne) {
    Drawn d;
    render_test::writeBands(d.resource("mask/black.png"), 10, 10, {{0, 0, 0, 255}});
    auto rect = d.engine.display().newRect({}, 320, 500, 200, 100);
    rect->setFillColor(1, 0, 0);
    ASSERT_TRUE(d.engine.display().setMask(*rect, "mask/black.png", BaseDir::Resource));
    d.draw();
    EXPECT_TRUE(near(d.at(320, 500), kBlack));
    rect->mask.reset();
    d.draw();
    EXPECT_TRUE(near(d.at(320, 500), Pixel{255, 0, 0, 255}));

    auto rounded = d.engine.display().newRoundedRect({}, 100, 100, 50, 50, 8);
    std::string error;
    EXPECT_FALSE(d.engine.display().setMask(*rounded, "mask/black.png", BaseDir::Resource, &error));
    EXPECT_FALSE(rounded->mask.has_value());
    EXPECT_FALSE(d.engine.display().setMask(*rect, "mask/none.png", BaseDir::Resource, &error));
    EXPECT_NE(error.find("mask/none.png"), std::string::npos);
}
