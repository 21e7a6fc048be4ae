// A generated skeleton drawn through its view and the SDL software renderer: each part shows
// its colour where its bone puts it, meshes are kept between frames.
#include "engine/render/test_pictures.h"

#include "engine/render/sdl_renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_error.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/skeleton/skeleton_view.h"
#include "skeleton_test_util.h"
#include "tools/artgen/skeleton/skeleton_gen.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using eng::skel::SkeletonView;

const char* kManifest = R"({"name": "rig", "packing": "two_pages",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 100}, {"name": "arm", "parent": "body", "x": 100}],
  "parts": [{"name": "torso", "bone": "body", "width": 60, "height": 80, "color": "d04020"},
            {"name": "head", "bone": "body", "y": 80, "width": 40, "height": 40, "color": "20a0e0"},
            {"name": "hand", "bone": "arm", "width": 40, "height": 20, "color": "40c040"}],
  "animations": [{"name": "turn", "length": 1, "keys": {"arm": {"rotate": [[0, 0], [1, 45]]}}}]})";

struct ViewScene : render_test::Scene {
    eng::SdlSoftwareTarget target{640, 1136};
    eng::SdlRenderer renderer{target.renderer(), fonts};
    std::shared_ptr<const eng::skel::Atlas> atlas;
    std::shared_ptr<const eng::skel::SkeletonData> data;
    std::unique_ptr<eng::skel::Skeleton> skeleton;
    eng::skel::DrawList list;

    // The generated rig, or skeleton JSON of the test's own on the rig's pictures.
    explicit ViewScene(const std::string& json = "") {
        renderer.setPresent(false);
        artgen::writeSkeleton(artgen::parseSkeletonManifestText(kManifest), resource("skelo_data/rig"));
        atlas = eng::skel::Atlas::parse(skeleton_test::readFile(resource("skelo_data/rig/rig.atlas")),
                                        [](eng::skel::AtlasPage& p) { p.texturePath = "skelo_data/rig/" + p.name; });
        data = eng::skel::readSkeletonJson(
            json.empty() ? skeleton_test::readFile(resource("skelo_data/rig/rig.json")) : json, atlas);
        skeleton = std::make_unique<eng::skel::Skeleton>(data);
        skeleton->scaleY = -1;
    }
    void show(SkeletonView& view) {
        skeleton->updateWorldTransform();
        skeleton->buildDrawList(list);
        view.show(list);
        renderer.render(engine.registry().root());
    }
    bool is(int x, int y, int r, int g, int b) const {
        auto p = target.pixel(x, y);
        return std::abs(p.r - r) <= 4 && std::abs(p.g - g) <= 4 && std::abs(p.b - b) <= 4;
    }
};

TEST(SkeletonView, PartsShowTheirColoursWhereTheirBonesAre) {
    ViewScene s;
    SkeletonView view(s.engine.display(), {}, eng::BaseDir::Resource);
    view.group()->x = 320;
    view.group()->y = 700;
    s.show(view);
    // Two pages: the first holds torso and head, the second the hand.
    ASSERT_EQ(view.group()->numChildren(), 2u);
    EXPECT_TRUE(s.is(330, 610, 0xd0, 0x40, 0x20));   // torso, 100 up from the root
    EXPECT_TRUE(s.is(310, 590, 0x68, 0x20, 0x10));   // its top-left quarter is darker
    EXPECT_TRUE(s.is(325, 525, 0x20, 0xa0, 0xe0));   // head, 80 above the torso
    EXPECT_TRUE(s.is(430, 605, 0x40, 0xc0, 0x40));   // hand, 100 right of the body
    EXPECT_TRUE(s.is(320, 720, 0, 0, 0));            // nothing at the root

    // Turning the arm by 45 degrees (counter-clockwise in the data, whose y is up): the hand's
    // dark quarter swings from the upper left to the left, a little below its centre.
    eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(s.data));
    state.setAnimation(0, "turn", false);
    state.update(1);
    state.apply(*s.skeleton);
    auto* first = view.group()->child(0);
    s.show(view);
    EXPECT_EQ(view.group()->child(0), first);   // the same meshes, rewritten
    EXPECT_TRUE(s.is(431, 596, 0x40, 0xc0, 0x40));
    EXPECT_TRUE(s.is(409, 604, 0x20, 0x60, 0x20));
    EXPECT_TRUE(s.is(450, 600, 0, 0, 0));

    // A cleared slot drops out; once the group is removed, showing does nothing.
    s.skeleton->setAttachment("hand", "");
    s.show(view);
    EXPECT_TRUE(s.is(431, 596, 0, 0, 0));
    view.group()->removeSelf();
    s.show(view);
}

TEST(SkeletonView, MeshesDrawThroughTheRendererCutByAConcaveClip) {
    // The torso picture (60 x 80, its top-left quarter darker) as a mesh standing on the root,
    // under an L-shaped clip that cuts its top-right quarter away.
    ViewScene s(R"({"bones": [{"name": "root"}],
      "slots": [{"name": "clip", "bone": "root", "attachment": "c"}, {"name": "pic", "bone": "root", "attachment": "m"}],
      "skins": {"default": {
        "clip": {"c": {"type": "clipping", "end": "pic", "vertexCount": 6,
                       "vertices": [-40, -10, 40, -10, 40, 40, 0, 40, 0, 90, -40, 90]}},
        "pic": {"m": {"type": "mesh", "path": "torso", "uvs": [0, 1, 1, 1, 1, 0, 0, 0], "triangles": [0, 1, 2, 2, 3, 0],
                      "vertices": [-30, 0, 30, 0, 30, 80, -30, 80], "hull": 4}}}}})");
    SkeletonView view(s.engine.display(), {}, eng::BaseDir::Resource);
    view.group()->x = 320;
    view.group()->y = 700;
    s.show(view);
    EXPECT_TRUE(s.is(305, 680, 0xd0, 0x40, 0x20));   // bottom left
    EXPECT_TRUE(s.is(335, 680, 0xd0, 0x40, 0x20));   // bottom right
    EXPECT_TRUE(s.is(305, 640, 0x68, 0x20, 0x10));   // top left: the darker quarter
    EXPECT_TRUE(s.is(335, 640, 0, 0, 0));            // top right: clipped away
    EXPECT_TRUE(s.is(320, 710, 0, 0, 0));            // below the root: nothing
}

TEST(SkeletonView, AMissingPagePictureIsAnError) {
    ViewScene s;
    std::filesystem::remove(s.resource("skelo_data/rig/rig_2.png"));
    SkeletonView view(s.engine.display(), {}, eng::BaseDir::Resource);
    try {
        s.show(view);
        FAIL() << "drawn without its page";
    } catch (const eng::skel::SkeletonError& e) {
        EXPECT_NE(std::string(e.what()).find("skeleton: page picture 'skelo_data/rig/rig_2.png' cannot be shown"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
