/*
 * Checks posing and drawing against values worked out by hand. Each test reads a small skeleton
 * from JSON; the bone tests update its world transforms and compare the matrices, and the draw
 * list test goes on to build quads and compare corners, texture coordinates, colours and order.
 * The last test covers how skins are combined and looked up by slot and name. Bones and slots are
 * reached by index, in the order the JSON lists them, so reordering the JSON means changing the
 * indices too.
 */
#include "skeleton_test_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using skeleton_test::readJson;

constexpr float kPi = 3.14159265358979f;
float rad(float deg) { return deg * kPi / 180; }

// The skin test gives every attachment a different width, so the width tells which one was found.
// An attachment that is not a region gives -1, which matches none of them.
float widthOf(const eng::skel::Attachment* a) {
    auto region = eng::skel::attachmentAs<eng::skel::RegionAttachment>(a);
    return region ? region->width : -1;
}

// The matrix is [a b; c d]: (a, c) is where the bone's x axis points in the world and (b, d) its y
// axis. The origin has a looser tolerance because its numbers run into the hundreds. The parameter
// bb is the matrix's b, as b is the bone.
void expectMatrix(const eng::skel::Bone& b, float a, float bb, float c, float d, float x, float y) {
    EXPECT_NEAR(b.a, a, 1e-4) << b.data().name;
    EXPECT_NEAR(b.b, bb, 1e-4) << b.data().name;
    EXPECT_NEAR(b.c, c, 1e-4) << b.data().name;
    EXPECT_NEAR(b.d, d, 1e-4) << b.data().name;
    EXPECT_NEAR(b.worldX, x, 1e-3) << b.data().name;
    EXPECT_NEAR(b.worldY, y, 1e-3) << b.data().name;
}

// Indices used below: root 0, arm 1, hand 2, sheared 3, free 4. The quarter turn of the root makes
// swapped rows or columns show up, and the arm's uneven scale makes the order of multiplication
// matter for the hand.
const char* kChain = R"({"bones": [
  {"name": "root", "x": 10, "rotation": 90},
  {"name": "arm", "parent": "root", "x": 50, "scaleX": 2},
  {"name": "hand", "parent": "arm", "x": 10, "y": 5, "rotation": 30},
  {"name": "sheared", "parent": "root", "shearX": 20, "shearY": 30},
  {"name": "free", "parent": "root", "x": 1, "rotation": 10, "transform": "onlyTranslation"}]})";

TEST(Pose, BoneChainWorldTransformsMatchHandComputedValues) {
    eng::skel::Skeleton sk(readJson(kChain));
    sk.x = 100;
    sk.y = 200;
    sk.updateWorldTransform();
    // root turned 90: x axis up (0,1), y axis (-1,0).
    expectMatrix(sk.bones()[0], 0, -1, 1, 0, 110, 200);
    // arm: [0 -1; 1 0] * [2 0; 0 1]
    expectMatrix(sk.bones()[1], 0, -1, 2, 0, 110, 250);
    // hand: arm * rotation 30; origin arm*(10,5) + arm origin
    float c30 = std::cos(rad(30)), s30 = std::sin(rad(30));
    // The hand's offset (10, 5) through the arm's matrix is (0 * 10 - 1 * 5, 2 * 10 + 0 * 5) =
    // (-5, 20), added to the arm's origin (110, 250).
    expectMatrix(sk.bones()[2], -s30, -c30, 2 * c30, -2 * s30, 105, 270);
    // sheared: root * [cos20 cos120; sin20 sin120]
    float la = std::cos(rad(20)), lb = std::cos(rad(120)), lc = std::sin(rad(20)), ld = std::sin(rad(120));
    // shearX turns the x axis to 20 degrees; shearY adds to the y axis's usual 90, hence 120.
    expectMatrix(sk.bones()[3], -lc, -ld, la, lb, 110, 200);
    // onlyTranslation: its own rotation only, placed by the parent.
    expectMatrix(sk.bones()[4], std::cos(rad(10)), -std::sin(rad(10)), std::sin(rad(10)), std::cos(rad(10)), 110, 201);
}

// The flip negates c and d and mirrors heights about the skeleton's own y of 200, leaving the x
// row alone: the arm goes from 250 to 150 and the hand from 270 to 130.
TEST(Pose, VerticalFlipMirrorsTheWholeSkeleton) {
    eng::skel::Skeleton sk(readJson(kChain));
    sk.x = 100;
    sk.y = 200;
    sk.scaleY = -1;
    sk.updateWorldTransform();
    expectMatrix(sk.bones()[0], 0, -1, -1, 0, 110, 200);
    expectMatrix(sk.bones()[1], 0, -1, -2, 0, 110, 150);   // up the data's y is up the screen
    float c30 = std::cos(rad(30)), s30 = std::sin(rad(30));
    expectMatrix(sk.bones()[2], -s30, -c30, -2 * c30, 2 * s30, 105, 130);
    // onlyTranslation still takes the skeleton's flip.
    expectMatrix(sk.bones()[4], std::cos(rad(10)), -std::sin(rad(10)), -std::sin(rad(10)), -std::cos(rad(10)), 110, 199);
}

// The child has no turn or scale of its own, so its matrix is just what the mode lets through.
// With the mirrored parent, noScale shortens the x axis to (-1, 0) and keeps y at (0, 1), still a
// mirror; noScaleOrReflection keeps that x axis but sets y a quarter turn on from it, at (0, -1),
// which makes a plain half turn.
TEST(Pose, TransformModesTakeOnlyPartOfTheParent) {
    // Parent turned 90 and stretched 2 along its x; or mirrored (scaleX -2). Child unturned.
    struct Case {
        const char* parent;
        const char* mode;
        float a, b, c, d;
    } cases[] = {
        {R"("rotation": 90, "scaleX": 2)", "normal", 0, -1, 2, 0},
        {R"("rotation": 90, "scaleX": 2)", "onlyTranslation", 1, 0, 0, 1},
        {R"("rotation": 90, "scaleX": 2)", "noRotationOrReflection", 2, 0, 0, 1},
        {R"("rotation": 90, "scaleX": 2)", "noScale", 0, -1, 1, 0},
        {R"("rotation": 90, "scaleX": 2)", "noScaleOrReflection", 0, -1, 1, 0},
        {R"("scaleX": -2)", "noRotationOrReflection", 2, 0, 0, 1},
        {R"("scaleX": -2)", "noScale", -1, 0, 0, 1},
        {R"("scaleX": -2)", "noScaleOrReflection", -1, 0, 0, -1},
    };
    for (const auto& c : cases) {
        eng::skel::Skeleton sk(readJson(std::string(R"({"bones": [{"name": "root", )") + c.parent +
                                        R"(}, {"name": "child", "parent": "root", "transform": ")" + c.mode + R"("}]})"));
        sk.updateWorldTransform();
        SCOPED_TRACE(std::string(c.parent) + " " + c.mode);
        // Neither bone has an offset, so the child's origin stays at 0, 0 in every mode.
        expectMatrix(sk.bones()[1], c.a, c.b, c.c, c.d, 0, 0);
    }
}

TEST(Pose, DrawListCarriesCornersUvsTintAndBlendInDrawOrder) {
    auto atlas = skeleton_test::trimTurnAtlas();
    auto data = eng::skel::readSkeletonJson(R"({"bones": [{"name": "root"}],
      "slots": [{"name": "back", "bone": "root", "attachment": "trim", "color": "ff0000ff", "blend": "screen"},
                {"name": "front", "bone": "root", "attachment": "turn"}],
      "skins": {"default": {"back": {"trim": {"width": 20, "height": 10, "color": "ffffff80"}},
                            "front": {"turn": {"x": 100, "width": 20, "height": 10}}}}})",
                                      atlas);
    eng::skel::Skeleton sk(data);
    // Scales the tint of the whole skeleton; the green half is looked for on the front quad, whose
    // slot and attachment have no colour of their own.
    sk.color = {1, 0.5f, 1, 1};
    sk.updateWorldTransform();
    eng::skel::DrawList list;
    sk.buildDrawList(list);
    ASSERT_EQ(list.items.size(), 2u);

    // Trimmed: only the packed part of the 20 x 10 rectangle is drawn.
    const auto& back = list.items[0];
    EXPECT_EQ(back.page->texturePath, "x/p.png");
    EXPECT_EQ(back.blend, eng::BlendMode::Screen);
    // Corners run bottom-left, top-left, top-right, bottom-right. The full rectangle spans -10 to
    // 10 by -5 to 5; what is left after trimming is 10 x 6, the same size as the area the texture
    // coordinates cover on the 64-pixel page. v grows downwards, so the bottom corners have the
    // larger v.
    float corners[4][2] = {{-6, -3}, {-6, 3}, {4, 3}, {4, -3}};
    float uvs[4][2] = {{0, 6.0f / 64}, {0, 0}, {10.0f / 64, 0}, {10.0f / 64, 6.0f / 64}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(list.vertex(back, i).x, corners[i][0], 1e-4) << i;
        EXPECT_NEAR(list.vertex(back, i).y, corners[i][1], 1e-4) << i;
        EXPECT_NEAR(list.vertex(back, i).u, uvs[i][0], 1e-6) << i;
        EXPECT_NEAR(list.vertex(back, i).v, uvs[i][1], 1e-6) << i;
    }
    // Slot, attachment and skeleton colours multiply: red 1 * 1 * 1, green 0 * 1 * 0.5, alpha 1 *
    // 128/255 * 1. Red stays 1 at half alpha, so the colour is not premultiplied.
    EXPECT_NEAR(list.vertex(back, 0).color.r, 1, 1e-6);
    EXPECT_NEAR(list.vertex(back, 0).color.g, 0, 1e-6);
    EXPECT_NEAR(list.vertex(back, 0).color.a, 128.0f / 255, 1e-6);

    // Turned on the page: the picture's bottom-left is the packed area's bottom-right.
    const auto& front = list.items[1];
    // Centred at x = 100 and 20 wide, so the left edge is at 90. On the page the 20 x 10 picture
    // takes 10 across and 20 down: going up its left edge changes u, going along its top changes
    // v.
    EXPECT_NEAR(list.vertex(front, 0).x, 90, 1e-4);
    EXPECT_NEAR(list.vertex(front, 0).u, 30.0f / 64, 1e-6);
    EXPECT_NEAR(list.vertex(front, 0).v, 20.0f / 64, 1e-6);
    EXPECT_NEAR(list.vertex(front, 1).u, 20.0f / 64, 1e-6);   // top-left: packed bottom-left
    EXPECT_NEAR(list.vertex(front, 1).v, 20.0f / 64, 1e-6);
    EXPECT_NEAR(list.vertex(front, 2).u, 20.0f / 64, 1e-6);   // top-right: packed top-left
    EXPECT_NEAR(list.vertex(front, 2).v, 0, 1e-6);
    EXPECT_NEAR(list.vertex(front, 1).color.g, 0.5f, 1e-6);

    // Clearing a slot drops its quad; reordering swaps the quads.
    sk.setAttachment("back", "");
    // Building again replaces the list's contents instead of adding to them, so one item remains.
    sk.buildDrawList(list);
    ASSERT_EQ(list.items.size(), 1u);
    sk.setAttachment("back", "trim");
    // The draw order holds slot indices from back to front, so slot 0, the one with the screen
    // blend, now comes last.
    sk.drawOrder() = {1, 0};
    sk.buildDrawList(list);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].blend, eng::BlendMode::Screen);
}

TEST(Pose, SkinsCanBeMadeAndListedBySlot) {
    auto data = readJson(R"({"bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root", "attachment": "a"}, {"name": "t", "bone": "root"}],
      "skins": {"default": {"s": {"a": {"width": 1}, "b": {"width": 2}}},
                "other": {"s": {"a": {"width": 3}}, "t": {"c": {"width": 4}}}}})");
    auto entries = data->defaultSkin->attachmentsForSlot(0);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "a");
    EXPECT_EQ(entries[1].first, "b");
    // Slot 1 has attachments in "other" alone, so the default skin lists none for it.
    EXPECT_TRUE(data->defaultSkin->attachmentsForSlot(1).empty());

    // A later skin replaces the same slot and name.
    auto mixed = std::make_shared<eng::skel::Skin>("mixed");
    // The order counts: "a" ends up with 3 from "other", "b" keeps 2 because only the default skin
    // has it, and "c" arrives under slot 1.
    mixed->addSkin(*data->defaultSkin);
    mixed->addSkin(*data->findSkin("other"));
    EXPECT_FLOAT_EQ(widthOf(mixed->attachment(0, "a").get()), 3);
    EXPECT_FLOAT_EQ(widthOf(mixed->attachment(0, "b").get()), 2);
    EXPECT_FLOAT_EQ(widthOf(mixed->attachment(1, "c").get()), 4);

    eng::skel::Skeleton sk(data);
    EXPECT_FLOAT_EQ(widthOf(sk.slots()[0].attachment()), 1);
    sk.setSkin(mixed);
    EXPECT_FLOAT_EQ(widthOf(sk.slots()[0].attachment()), 3);   // looked up again by name
    // Slot "t" names no attachment in its setup, so the new skin does not fill it although it
    // holds "c"; the attachment has to be asked for by name.
    EXPECT_EQ(sk.slots()[1].attachment(), nullptr);
    sk.setAttachment("t", "c");
    EXPECT_FLOAT_EQ(widthOf(sk.slots()[1].attachment()), 4);
}

} // namespace
