/*
 * Generates one small rig in several atlas packings and checks that the packing does not change
 * what is seen. A manifest goes through the generator into files, is loaded back, posed at a fixed
 * moment and turned into a draw list. That list is then sampled in software, point by point in
 * world space, so that pictures stored differently on their pages can be compared by colour.
 * Further tests compare quad sizes and pages, the messages for bad manifests, and the lengths and
 * end poses of generated animations.
 */
#include "skeleton_test_util.h"

#include "tools/artgen/skeleton/skeleton_gen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

namespace {

using skeleton_test::LoadedSkeleton;
using skeleton_test::PageImages;
using skeleton_test::TempDir;
using Rgba = std::array<int, 4>;

// Three parts of different sizes and colours on a bone chain, posed mid-animation.
const char* kManifest = R"({"name": "rig",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 20, "length": 60},
            {"name": "arm", "parent": "body", "x": 50, "y": 10, "rotation": 30, "length": 40}],
  "parts": [{"name": "torso", "bone": "body", "width": 60, "height": 90, "color": "d04020"},
            {"name": "head", "bone": "body", "x": 0, "y": 70, "width": 44, "height": 36, "color": "20a0e0"},
            {"name": "hand", "bone": "arm", "x": 30, "width": 70, "height": 24, "color": "40c040"}],
  "animations": [{"name": "wave", "length": 1, "loop": true,
                  "keys": {"arm": {"rotate": [[0, 0], [0.5, 50]]}, "body": {"rotate": [[0, 0], [0.5, -20]]}}}]})";

// The packing is inserted just after the manifest's opening brace, giving {"packing": "rotated",
// "name": ..., so the text must begin with the brace and have a member after it. Each packing
// writes to a folder of its own, which lets several share one TempDir.
LoadedSkeleton generate(const TempDir& dir, const char* packing) {
    std::string text = kManifest;
    text.insert(1, std::string(R"("packing": ")") + packing + "\", ");
    auto manifest = artgen::parseSkeletonManifestText(text);
    auto out = dir.path() / packing;
    auto files = artgen::writeSkeleton(manifest, out);
    EXPECT_EQ(files.pages.size(), std::string(packing) == "two_pages" ? 2u : 1u);
    return skeleton_test::loadFiles(out, "rig");
}

// Barycentric weights of p in the triangle, or nothing when outside.
std::optional<std::array<double, 3>> weights(const eng::skel::DrawVertex& a, const eng::skel::DrawVertex& b,
                                             const eng::skel::DrawVertex& c, double x, double y) {
    // Twice the signed area of the triangle. Its sign cancels in the divisions below, so either
    // winding works, including quads mirrored by a negative scale; a triangle squashed to a line
    // is turned away before dividing.
    double det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (std::fabs(det) < 1e-9) return std::nullopt;
    double w0 = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / det;
    double w1 = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / det;
    double w2 = 1 - w0 - w1;
    // A weight of exactly 0 counts as inside, so a point on the diagonal shared by a quad's two
    // triangles is not lost.
    if (w0 < 0 || w1 < 0 || w2 < 0) return std::nullopt;
    return std::array<double, 3>{w0, w1, w2};
}

// Nearest texel, with v = 0 at the first row in memory. The clamp matters at the far edge: on a
// page 64 wide, u = 1 gives 64 and is brought back to 63. Pixels must be four bytes each, and rows
// are stepped by pitch, which may exceed the width in bytes.
Rgba texel(SDL_Surface* s, double u, double v) {
    int x = std::clamp(static_cast<int>(std::floor(u * s->w)), 0, s->w - 1);
    int y = std::clamp(static_cast<int>(std::floor(v * s->h)), 0, s->h - 1);
    const auto* p = static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The colour a point of the world shows: the front-most quad whose picture is not clear there.
Rgba colourAt(const eng::skel::DrawList& list, PageImages& pages, double x, double y) {
    // Later items are drawn over earlier ones, so the search runs from the back of the list.
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        auto q = [&](int i) { return list.vertex(*it, i); };
        // The corners go round the quad, so these two triangles meet along the diagonal from 0 to
        // 2.
        for (auto tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{2, 3, 0}}) {
            auto w = weights(q(tri[0]), q(tri[1]), q(tri[2]), x, y);
            if (!w) continue;
            double u = (*w)[0] * q(tri[0]).u + (*w)[1] * q(tri[1]).u + (*w)[2] * q(tri[2]).u;
            double v = (*w)[0] * q(tri[0]).v + (*w)[1] * q(tri[1]).v + (*w)[2] * q(tri[2]).v;
            SDL_Surface* page = pages.get(it->page->texturePath);
            // No texel has negative channels, so a missing page cannot pass for a real colour; its
            // alpha also keeps it out of the count of coloured points.
            if (!page) return {-1, -1, -1, -1};
            Rgba c = texel(page, u, v);
            if (c[3] > 0) return c;
            // The point is in this quad but its texel is clear, so the other triangle has nothing
            // to add and the search moves on to the quad behind.
            break;
        }
    }
    // The same value for a clear texel and for no quad at all, so a plain picture's clear border
    // equals the empty space where a trimmed quad ends.
    return {0, 0, 0, 0};
}

// The rig stays beside the list because the draw items refer to pages of the rig's atlas.
struct Frame {
    LoadedSkeleton rig;
    eng::skel::DrawList list;
};

// Places the rig on a y-down screen by flipping y, then runs the steps in the order they depend on
// each other: advance, apply to the local pose, compute world transforms, build the quads. The
// time 0.37 lies between the keys at 0 and 0.5, so both animated bones are partway through their
// turns.
Frame posed(const TempDir& dir, const char* packing) {
    Frame f{generate(dir, packing), {}};
    auto& sk = *f.rig.skeleton;
    sk.x = 320;
    sk.y = 600;
    sk.scaleY = -1;
    eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(f.rig.data));
    state.setAnimation(0, "wave", true);
    state.update(0.37f);
    state.apply(sk);
    sk.updateWorldTransform();
    sk.buildDrawList(f.list);
    return f;
}

TEST(Packing, PlainRotatedTrimmedAndTwoPagesShowTheSamePixels) {
    TempDir dir;
    PageImages pages;
    Frame plain = posed(dir, "plain");
    ASSERT_EQ(plain.list.items.size(), 3u);

    // The torso's centre (on the body bone, 20 up from the root) shows its own colour.
    const auto& body = plain.rig.skeleton->bones()[1];
    float cx, cy;
    // The torso is centred on the bone; this point is off the centre, away from the lines between
    // its quarters.
    body.localToWorld(10, -10, cx, cy);
    EXPECT_EQ(colourAt(plain.list, pages, cx, cy), (Rgba{0xd0, 0x40, 0x20, 255}));
    body.localToWorld(-10, 10, cx, cy);   // top-left quarter: the darker mark
    EXPECT_EQ(colourAt(plain.list, pages, cx, cy), (Rgba{0x68, 0x20, 0x10, 255}));

    for (const char* packing : {"rotated", "trimmed", "two_pages"}) {
        Frame other = posed(dir, packing);
        ASSERT_EQ(other.list.items.size(), 3u) << packing;
        int coloured = 0, differing = 0, total = 0;
        // 71 rows of 72 points make 5112 samples. The uneven steps spread them over different
        // positions within the texels.
        for (double y = 430.13; y < 620; y += 2.71)
            for (double x = 250.37; x < 460; x += 2.93) {
                Rgba a = colourAt(plain.list, pages, x, y);
                Rgba b = colourAt(other.list, pages, x, y);
                ++total;
                if (a[3] > 0) ++coloured;
                if (a != b) ++differing;
            }
        // Without this, two empty pictures would agree everywhere and pass. Of 5112 points more
        // than 1022 must be coloured, and at most 10 may differ.
        EXPECT_GT(coloured, total / 5) << packing;
        // Only points within float error of a pixel edge may round the other way.
        EXPECT_LE(differing, total / 500) << packing << ": " << differing << " of " << total;
    }
}

TEST(Packing, TrimmedQuadsCoverOnlyTheBoxesAndPagesSplit) {
    TempDir dir;
    Frame plain = posed(dir, "plain");
    Frame trimmed = posed(dir, "trimmed");
    Frame two = posed(dir, "two_pages");
    for (std::size_t i = 0; i < 3; ++i) {
        // A trimmed quad is the plain one shrunk by the margin on each side.
        auto p = [&](int k) { return plain.list.vertex(plain.list.items[i], k); };
        auto t = [&](int k) { return trimmed.list.vertex(trimmed.list.items[i], k); };
        // Corners 0 and 3 are the ends of the bottom edge, so their distance is the quad's width
        // however the bone is turned. No bone here is scaled and the flip keeps lengths, so world
        // and picture widths agree.
        double plainW = std::hypot(p(3).x - p(0).x, p(3).y - p(0).y);
        double trimW = std::hypot(t(3).x - t(0).x, t(3).y - t(0).y);
        EXPECT_NEAR(plainW - trimW, 2 * artgen::kSkeletonPartMargin, 1e-3) << i;
    }
    // Items follow the order of the parts: torso and head share the first page and the hand has
    // the other.
    EXPECT_NE(two.list.items[0].page, two.list.items[2].page);
    EXPECT_EQ(two.list.items[0].page, two.list.items[1].page);
    EXPECT_EQ(two.rig.data->atlas->pages().size(), 2u);
}

// Each case pairs a manifest with a piece of the message it must cause. Failures are recorded
// without stopping, so one wrongly accepted manifest does not hide the rest.
TEST(Packing, ManifestErrorsNameTheProblem) {
    struct Case {
        const char* json;
        const char* part;
    } cases[] = {
        {R"({"name": "../x", "bones": [{"name": "r"}]})", "is not a plain file name"},
        {R"({"name": "x", "bones": []})", "x: no bones"},
        {R"({"name": "x", "bones": [{"name": "r"}, {"name": "b", "parent": "q"}]})", "bone 'b' needs a parent"},
        {R"({"name": "x", "bones": [{"name": "r"}], "parts": [{"name": "p", "bone": "r", "width": 0, "height": 4}]})",
         "part 'p' needs a size"},
        {R"({"name": "x", "bones": [{"name": "r"}], "parts": [{"name": "p", "bone": "r", "width": 4, "height": 4, "color": "red"}]})",
         "colour 'red' needs 6 or 8 hex digits"},
        {R"({"name": "x", "bones": [{"name": "r"}], "animations": [{"name": "a", "length": 1, "events": [{"name": "e", "time": 2}]}]})",
         "event 'e' lies outside animation 'a'"},
        {R"({"name": "x", "bones": [{"name": "r"}], "animations": [{"name": "a", "length": 1, "keys": {"r": {"rotate": [[0, 1, 2]]}}}]})",
         "a rotate key is a list of 2 numbers"},
        {R"({"name": "x", "packing": "folded", "bones": [{"name": "r"}]})", "unknown packing 'folded'"},
        {"{", "not JSON"},
    };
    for (const auto& c : cases) {
        try {
            artgen::parseSkeletonManifestText(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
}

// The animations are given lengths beyond their last key or event, so the duration has to come
// from the length: "still" lasts 2.5 though its one event is at 1.25.
TEST(Packing, AnimationsLastTheirLengthAndLoopsEndWhereTheyStart) {
    TempDir dir;
    auto m = artgen::parseSkeletonManifestText(R"({"name": "len", "bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
      "animations": [{"name": "still", "length": 2.5, "events": [{"name": "ping", "time": 1.25, "int": 4}]},
                     {"name": "swing", "length": 2, "loop": true, "keys": {"b": {"rotate": [[0, 10], [1, 40]]}}},
                     {"name": "once", "length": 2, "keys": {"b": {"rotate": [[0, 10], [1, 40]]}}}]})");
    artgen::writeSkeleton(m, dir.path());
    auto rig = skeleton_test::loadFiles(dir.path(), "len");
    EXPECT_FLOAT_EQ(rig.data->findAnimation("still")->duration, 2.5f);
    ASSERT_EQ(rig.data->findAnimation("still")->events.size(), 1u);
    EXPECT_EQ(rig.data->findAnimation("still")->events[0].intValue, 4);
    EXPECT_FLOAT_EQ(rig.data->findAnimation("swing")->duration, 2);
    for (auto [name, expected] : {std::pair{"swing", 10.0f}, std::pair{"once", 40.0f}}) {
        eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(rig.data));
        // Played without looping even for "swing", so that time 2 is the end itself and does not
        // wrap to the start. There "swing" is back at its first key's 10, while "once" still holds
        // its last key's 40.
        state.setAnimation(0, name, false);
        state.update(2);
        state.apply(*rig.skeleton);
        EXPECT_NEAR(rig.skeleton->bones()[1].local.rotation, expected, 1e-4) << name;
    }
}

} // namespace
