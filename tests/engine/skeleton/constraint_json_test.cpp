// Reading constraints: what a release leaves out, the load scale, bad data, and constraint
// timelines played through the animation state.
#include "skeleton_test_util.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using skeleton_test::readError;
using skeleton_test::readJson;

// Loads small skeletons from JSON and checks the constraint data that comes out, first as read and
// then as animation drives it. The tests share one set of bones and a slot, to which withBones
// adds each case's own constraints, skins or animations. Two tests stop at the reader: one
// compares parsed fields, the other the error text for bad input. The last two build a Skeleton
// over the parsed data and move an AnimationState through update and then apply, which writes the
// timelines' values into the skeleton's constraints; the final one also solves the pose.
const char* kBones = R"("bones": [{"name": "root"}, {"name": "upper", "parent": "root", "length": 10},
  {"name": "lower", "parent": "upper", "x": 10, "length": 10}, {"name": "other", "parent": "root"},
  {"name": "target", "parent": "root", "x": 10, "y": 10}],
  "slots": [{"name": "rail", "bone": "root"}])";

// kBones is a run of members without outer braces, so this supplies them. A comma always follows
// the bones, so rest must hold at least one member and bring no braces of its own around the
// whole.
std::string withBones(const std::string& rest) { return std::string("{") + kBones + ", " + rest + "}"; }


// The load scale is 2, so a value that is a distance comes back doubled, while mixes, percentages
// and angles come back as written. The first constraint of a kind leaves out what it can, and the
// second IK and path entries set those members to something other than the default.
TEST(ConstraintJson, LeftOutMembersTakeTheirDefaultsAndDistancesTakeTheScale) {
    auto data = readJson(withBones(R"(
      "ik": [{"name": "leg", "bones": ["upper", "lower"], "target": "target"},
             {"name": "soft", "order": 3, "bones": ["upper"], "target": "target", "softness": 2, "mix": 0.25,
              "bendPositive": false, "compress": true, "stretch": true, "uniform": true}],
      "transform": [{"name": "copy", "bones": ["other"], "target": "upper", "x": 1, "y": 2}],
      "path": [{"name": "plain", "bones": ["other"], "target": "rail", "position": 0.5, "spacing": 4},
               {"name": "fixed", "bones": ["other"], "target": "rail", "positionMode": "fixed",
                "spacingMode": "percent", "rotateMode": "chainScale", "position": 3, "spacing": 0.1,
                "rotation": 20, "rotateMix": 0.5, "translateMix": 0.25}])"), 2);
    const auto& c = data->constraints;
    // An ASSERT, because the lines below index both entries and must not run if one is lacking.
    ASSERT_EQ(c.ik.size(), 2u);
    EXPECT_EQ(c.ik[0].order, 0);
    // Names become indexes in the order of kBones: root 0, upper 1, lower 2, other 3, target 4.
    EXPECT_EQ(c.ik[0].bones, (std::vector<int>{1, 2}));
    EXPECT_EQ(c.ik[0].target, 4);
    EXPECT_FLOAT_EQ(c.ik[0].mix, 1);
    EXPECT_EQ(c.ik[0].bendDirection, 1) << "bend positive unless the file says not";
    EXPECT_FALSE(c.ik[0].compress || c.ik[0].stretch || c.ik[0].uniform || c.ik[0].skinRequired);
    EXPECT_EQ(c.ik[1].order, 3);
    // Softness is a distance: 2 in the file times the scale of 2.
    EXPECT_FLOAT_EQ(c.ik[1].softness, 4);
    EXPECT_FLOAT_EQ(c.ik[1].mix, 0.25f);
    EXPECT_EQ(c.ik[1].bendDirection, -1);
    EXPECT_TRUE(c.ik[1].compress && c.ik[1].stretch && c.ik[1].uniform);

    const auto& t = c.transform.at(0);
    EXPECT_FALSE(t.local || t.relative);
    EXPECT_FLOAT_EQ(t.offsetX, 2);
    EXPECT_FLOAT_EQ(t.offsetY, 4);
    EXPECT_FLOAT_EQ(t.offsetScaleX, 0) << "scale offsets add to the target's scale";
    for (float mix : {t.mixes.rotate, t.mixes.translate, t.mixes.scale, t.mixes.shear}) EXPECT_FLOAT_EQ(mix, 1);

    const auto& plain = c.path.at(0);
    EXPECT_EQ(plain.positionMode, eng::skel::PositionMode::Percent);
    EXPECT_EQ(plain.spacingMode, eng::skel::SpacingMode::Length);
    EXPECT_EQ(plain.rotateMode, eng::skel::RotateMode::Tangent);
    EXPECT_FLOAT_EQ(plain.values.position, 0.5f) << "a percent is not a distance";
    // Without a spacingMode the spacing is a length, so 4 becomes 8.
    EXPECT_FLOAT_EQ(plain.values.spacing, 8);
    EXPECT_FLOAT_EQ(plain.values.rotateMix, 1);
    EXPECT_FLOAT_EQ(plain.values.translateMix, 1);
    const auto& fixed = c.path.at(1);
    EXPECT_EQ(fixed.positionMode, eng::skel::PositionMode::Fixed);
    EXPECT_EQ(fixed.spacingMode, eng::skel::SpacingMode::Percent);
    EXPECT_EQ(fixed.rotateMode, eng::skel::RotateMode::ChainScale);
    // The mode decides whether a number is scaled. Here the two are the other way round from the
    // plain constraint: the fixed position goes from 3 to 6, and the percent spacing stays 0.1.
    EXPECT_FLOAT_EQ(fixed.values.position, 6);
    EXPECT_FLOAT_EQ(fixed.values.spacing, 0.1f);
    EXPECT_FLOAT_EQ(fixed.offsetRotation, 20);
    EXPECT_FLOAT_EQ(fixed.values.rotateMix, 0.5f);
    EXPECT_FLOAT_EQ(fixed.values.translateMix, 0.25f);
}

// Each case breaks one thing and leaves the rest valid: root, upper and lower form a proper parent
// chain, so only their count is wrong, while upper and other are both children of root.
TEST(ConstraintJson, RefusesBrokenConstraintsSayingWhere) {
    struct Case {
        std::string json, message;
    } cases[] = {
        {withBones(R"("ik": [{"name": "leg", "bones": ["knee"], "target": "target"}])"),
         "skeleton: IK constraint 'leg': unknown bone 'knee'"},
        {withBones(R"("ik": [{"name": "leg", "bones": ["upper"], "target": "moon"}])"),
         "skeleton: IK constraint 'leg': unknown bone 'moon'"},
        {withBones(R"("ik": [{"name": "leg", "bones": ["upper"]}])"), "skeleton: IK constraint 'leg' has no target"},
        {withBones(R"("ik": [{"name": "leg", "bones": [], "target": "target"}])"),
         "skeleton: IK constraint 'leg' has no bones"},
        {withBones(R"("ik": [{"name": "leg", "bones": ["upper", "other"], "target": "target"}])"),
         "skeleton: IK constraint 'leg': its second bone is not a child of its first"},
        {withBones(R"("ik": [{"name": "leg", "bones": ["root", "upper", "lower"], "target": "target"}])"),
         "skeleton: IK constraint 'leg' constrains more than two bones"},
        {withBones(R"("transform": [{"name": "t", "bones": ["other"], "target": "upper"},
                                    {"name": "t", "bones": ["other"], "target": "upper"}])"),
         "skeleton: transform constraint 't' is defined twice"},
        {withBones(R"("path": [{"name": "p", "bones": ["other"], "target": "nowhere"}])"),
         "skeleton: path constraint 'p': unknown slot 'nowhere'"},
        {withBones(R"("path": [{"name": "p", "bones": ["other"], "target": "rail", "rotateMode": "spin"}])"),
         "skeleton: path constraint 'p': unknown rotateMode 'spin'"},
        {withBones(R"("skins": [{"name": "s", "ik": ["leg"]}])"), "skeleton: skin 's': unknown ik constraint 'leg'"},
        {withBones(R"("animations": {"a": {"transform": {"t": []}}})"),
         "skeleton: animation 'a': unknown transform constraint 't'"},
        {withBones(R"("path": [{"name": "p", "bones": ["other"], "target": "rail"}],
                      "animations": {"a": {"paths": {"p": {"wiggle": []}}}})"),
         "skeleton: animation 'a', path constraint 'p': unknown path timeline 'wiggle'"},
    };
    // The whole message is compared, so rewording an error in the reader means changing it here
    // too.
    for (const auto& c : cases) EXPECT_EQ(readError(c.json), c.message);
}

// The path timelines stand under "path" here and under "paths" in the broken-data test, so the
// reader has to take both spellings.
TEST(ConstraintJson, ConstraintTimelinesBlendTheirValuesAndSwitchOnKeys) {
    auto data = readJson(withBones(R"(
      "ik": [{"name": "leg", "bones": ["upper", "lower"], "target": "target"}],
      "transform": [{"name": "copy", "bones": ["other"], "target": "upper", "rotateMix": 0.5}],
      "path": [{"name": "p", "bones": ["other"], "target": "rail", "positionMode": "fixed"}],
      "animations": {
        "fade": {
          "ik": {"leg": [{"time": 0, "mix": 1}, {"time": 1, "mix": 0, "bendPositive": false}]},
          "transform": {"copy": [{"time": 0, "rotateMix": 0, "scaleMix": 0.5, "curve": "stepped"},
                                 {"time": 1, "translateMix": 0}]},
          "path": {"p": {"position": [{"time": 0, "position": 10}, {"time": 1, "position": 20}],
                         "mix": [{"time": 0, "rotateMix": 0.5}]}}}})"), 2);
    eng::skel::Skeleton sk(data);
    auto mixes = std::make_shared<eng::skel::AnimationStateData>(data);
    eng::skel::AnimationState state(mixes);
    state.setAnimation(0, "fade", false);
    // References to the skeleton's own constraints, taken once: what each apply writes shows
    // through them.
    auto& ik = sk.constraints().ik()[0];
    auto& copy = sk.constraints().transform()[0];
    auto& path = sk.constraints().path()[0];
    // A mix that a key leaves out counts as 1, not as the constraint's own value: at time 1 rotate
    // is 1 although the constraint sets 0.5. Position runs from 10 to 20 in the file, so with the
    // scale it is 20, 30 and 40.
    struct Step {
        float at;
        float ikMix;
        int bend;
        float rotate, translate, scale, position;
    } steps[] = {
        {0, 1, 1, 0, 1, 0.5f, 20},
        {0.5f, 0.5f, 1, 0, 1, 0.5f, 30},       // stepped: the mixes keep the first key's
        {1, 0, -1, 1, 0, 1, 40},               // the last key switches bend direction
    };
    float now = 0;
    for (const auto& s : steps) {
        // update takes the time passed since the last call, whereas the steps hold absolute times,
        // so they must stay in ascending order. The first step passes 0 and reads the first keys.
        state.update(s.at - now);
        now = s.at;
        state.apply(sk);
        EXPECT_NEAR(ik.mix, s.ikMix, 1e-5) << s.at;
        EXPECT_EQ(ik.bendDirection, s.bend) << s.at;
        EXPECT_NEAR(copy.mixes.rotate, s.rotate, 1e-5) << s.at;
        EXPECT_NEAR(copy.mixes.translate, s.translate, 1e-5) << s.at;
        EXPECT_NEAR(copy.mixes.scale, s.scale, 1e-5) << s.at;
        EXPECT_NEAR(path.values.position, s.position, 1e-4) << s.at << ": fixed positions take the scale";
        // A single key holds at every step. Its 0.5 differs from the default of 1, so a timeline
        // that was never applied would show.
        EXPECT_NEAR(path.values.rotateMix, 0.5f, 1e-5) << s.at;
    }
}

// With a negative bend the full solution is upper at 90 and lower at -90: up to (0, 10), then
// across to the target at (10, 10). Both bones start at 0, so a mix of 0.5 gives 45 and -45.
TEST(ConstraintJson, AnIkTimelineMovesTheLimbThroughTheMix) {
    // Half way through a fade of the mix from 0 to 1 the bent limb is half way there too.
    auto data = readJson(withBones(R"("ik": [{"name": "leg", "bones": ["upper", "lower"], "target": "target",
        "bendPositive": false}],
      "animations": {"in": {"ik": {"leg": [{"time": 0, "mix": 0, "bendPositive": false},
                                           {"time": 1, "mix": 1, "bendPositive": false}]}}})"));
    eng::skel::Skeleton sk(data);
    eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(data));
    state.setAnimation(0, "in", false);
    state.update(0.5f);
    state.apply(sk);
    // Applying the animation only sets the mix; the limb turns when the world transforms are
    // worked out. The result is read from applied, which holds the pose after constraints.
    sk.updateWorldTransform();
    EXPECT_NEAR(sk.bones()[1].applied.rotation, 45, 1e-3);
    EXPECT_NEAR(sk.bones()[2].applied.rotation, -45, 1e-3);
}

} // namespace
