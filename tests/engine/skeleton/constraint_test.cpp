// Constraint poses on small skeletons of our own, each showing one feature, with world
// positions worked out by hand.
#include "constraint_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using skeleton_test::readJson;
using namespace constraint_test;

// Upper limb at the origin, lower limb 10 along it, each 10 long; the target where a case puts it.
std::string limb(const std::string& target, const std::string& ik, const std::string& upper = "") {
    return R"({"bones": [{"name": "root"},
      {"name": "upper", "parent": "root", "length": 10)" + upper + R"(},
      {"name": "lower", "parent": "upper", "x": 10, "length": 10},
      {"name": "target", "parent": "root", )" + target + R"(}],
      "ik": [{"name": "leg", "bones": ["upper", "lower"], "target": "target")" + ik + "}]}";
}

TEST(Constraints, TwoBoneIkBendsEitherWayStretchesAndSoftens) {
    // Softness 4 on a reach of 20: a target at 20 is eased back to 20 - 4 (1 - 4/8)^2 = 19,
    // so the upper limb turns by acos(19 / 20) one way.
    float soft = std::acos(19.0f / 20) * 180 / kPi;
    // The upper limb twice as tall as wide: the lower limb's tip runs on an ellipse,
    // (10 + 10 cos p, 20 sin p) in the upper limb's frame; reaching 10 sqrt 2 takes
    // 3 cos^2 p - 2 cos p - 3 = 0.
    float cp = (2 - std::sqrt(40.0f)) / 6, sp = std::sqrt(1 - cp * cp);
    float uneven = 45 - std::atan2(20 * sp, 10 + 10 * cp) * 180 / kPi;
    float unevenLower = uneven + std::atan2(2 * sp, cp) * 180 / kPi;
    struct Case {
        const char* name;
        std::string json;
        Expect upper, lower;
        float tipX, tipY;
    } cases[] = {
        {"bend positive", limb(R"("x": 10, "y": 10)", ""), {"upper", 0, 0, 0}, {"lower", 10, 0, 90}, 10, 10},
        {"bend negative", limb(R"("x": 10, "y": 10)", R"(, "bendPositive": false)"), {"upper", 0, 0, 90},
         {"lower", 0, 10, 0}, 10, 10},
        {"out of reach, straight", limb(R"("x": 30)", ""), {"upper", 0, 0, 0}, {"lower", 10, 0, 0}, 20, 0},
        {"stretch", limb(R"("x": 0, "y": 30)", R"(, "stretch": true)"), {"upper", 0, 0, 90, 1.5f},
         {"lower", 0, 15, 90, 1.5f}, 0, 30},
        {"half mix", limb(R"("x": 10, "y": 10)", R"(, "bendPositive": false, "mix": 0.5)"), {"upper", 0, 0, 45},
         {"lower", 7.0711f, 7.0711f, 0}, 17.0711f, 7.0711f},
        {"softness", limb(R"("x": 20)", R"(, "softness": 4)"), {"upper", 0, 0, -soft},
         {"lower", 10 * std::cos(rad(soft)), -10 * std::sin(rad(soft)), soft}, 19, 0},
        {"parent scaled unevenly", limb(R"("x": 10, "y": 10)", "", R"(, "scaleY": 2)"), {"upper", 0, 0, uneven},
         {"lower", 10 * std::cos(rad(uneven)), 10 * std::sin(rad(uneven)), unevenLower, std::hypot(cp, 2 * sp)}, 10,
         10},
    };
    for (const auto& c : cases) {
        eng::skel::Skeleton sk(readJson(c.json));
        sk.updateWorldTransform();
        check(sk, c.upper, c.name);
        check(sk, c.lower, c.name);
        float x = 0, y = 0;
        tipOf(bone(sk, "lower"), 10, x, y);
        EXPECT_NEAR(x, c.tipX, 1e-3) << c.name;
        EXPECT_NEAR(y, c.tipY, 1e-3) << c.name;
    }
}

TEST(Constraints, OneBoneIkAimsInItsParentsFrameAndScalesToReach) {
    // The parent is turned a right angle and stretched 2 along its own x: the arm's local
    // rotation is worked out in that frame, and its world axis still points at the target.
    auto json = [](const std::string& target, const std::string& ik) {
        return R"({"bones": [{"name": "root"}, {"name": "base", "parent": "root", "rotation": 90, "scaleX": 2},
          {"name": "arm", "parent": "base", "length": 5},
          {"name": "target", "parent": "root", )" + target + R"(}],
          "ik": [{"name": "aim", "bones": ["arm"], "target": "target")" + ik + "}]}";
    };
    struct Case {
        const char* name;
        std::string json;
        float localRotation, localScaleX, localScaleY, worldAngle, worldLength;
    } cases[] = {
        // base's y axis is world -x, so -x is the arm's local 90 degrees (length 1 in the world).
        {"aim", json(R"("x": -10)", ""), 90, 1, 1, 180, 1},
        {"aim along the stretched axis", json(R"("y": 3)", ""), 0, 1, 1, 90, 2},
        {"stretch to reach", json(R"("x": -10)", R"(, "stretch": true)"), 90, 2, 1, 180, 2},
        {"stretch uniformly", json(R"("x": -10)", R"(, "stretch": true, "uniform": true)"), 90, 2, 2, 180, 2},
        {"compress to reach", json(R"("y": 5)", R"(, "compress": true)"), 0, 0.5f, 1, 90, 1},
        {"no compress without the switch", json(R"("y": 5)", ""), 0, 1, 1, 90, 2},
        {"half mix", json(R"("x": -10)", R"(, "mix": 0.5, "stretch": true)"), 45, 1.5f, 1, 0, 0},
    };
    for (const auto& c : cases) {
        eng::skel::Skeleton sk(readJson(c.json));
        sk.updateWorldTransform();
        const auto& arm = bone(sk, "arm");
        EXPECT_NEAR(arm.applied.rotation, c.localRotation, 1e-3) << c.name;
        EXPECT_NEAR(arm.applied.scaleX, c.localScaleX, 1e-4) << c.name;
        EXPECT_NEAR(arm.applied.scaleY, c.localScaleY, 1e-4) << c.name;
        EXPECT_FLOAT_EQ(arm.local.rotation, 0) << c.name << ": the animated pose is left alone";
        if (c.worldLength == 0) continue;
        float angle = std::atan2(arm.c, arm.a) * 180 / kPi;
        EXPECT_NEAR(std::remainder(angle - c.worldAngle, 360.0f), 0, 1e-2) << c.name;
        EXPECT_NEAR(std::hypot(arm.a, arm.c) * arm.data().length, 5 * c.worldLength, 1e-3) << c.name;
    }
}

// A target turned 30 degrees and stretched 2 at (10, 0); the follower starts at (0, 5).
std::string follower(const std::string& constraint, const std::string& follow = R"("y": 5)") {
    return R"({"bones": [{"name": "root"},
      {"name": "target", "parent": "root", "x": 10, "rotation": 30, "scaleX": 2},
      {"name": "follower", "parent": "root", )" + follow + R"(},
      {"name": "child", "parent": "follower", "x": 1}],
      "transform": [{"name": "copy", "bones": ["follower"], "target": "target")" + constraint + "}]}";
}

TEST(Constraints, TransformConstraintTakesTheTargetsTransformWithOffsets) {
    const char* offsets = R"(, "rotation": 15, "x": 5, "scaleX": 0.5, "shearY": 10)";
    // The offset point (5, 0) in the target's space: (10, 0) + 5 (2 cos 30, 2 sin 30).
    const float ox = 10 + 10 * std::cos(rad(30)), oy = 10 * std::sin(rad(30));
    struct Case {
        const char* name;
        std::string json;
        Expect follower;
        float yAxisAngle;   // world direction of the y axis
    } cases[] = {
        {"world, all mixes", follower(offsets), {"follower", ox, oy, 45, 2.5f}, 145},
        {"world, half rotate, no translate or scale",
         follower(std::string(offsets) + R"(, "rotateMix": 0.5, "translateMix": 0, "scaleMix": 0, "shearMix": 0)"),
         {"follower", 0, 5, 22.5f, 1}, 112.5f},
        {"local, absolute", follower(std::string(offsets) + R"(, "local": true)"), {"follower", 15, 0, 45, 2.5f}, 145},
        {"local, relative",
         follower(std::string(offsets) + R"(, "local": true, "relative": true)", R"("y": 5, "rotation": 10)"),
         {"follower", 15, 5, 55, 2.5f}, 155},
        {"world, relative", follower(R"(, "relative": true, "translateMix": 0, "scaleMix": 0, "shearMix": 0)",
                                     R"("y": 5, "rotation": 10)"),
         {"follower", 0, 5, 40, 1}, 130},
    };
    for (const auto& c : cases) {
        eng::skel::Skeleton sk(readJson(c.json));
        sk.updateWorldTransform();
        check(sk, c.follower, c.name);
        const auto& f = bone(sk, "follower");
        EXPECT_NEAR(std::remainder(std::atan2(f.d, f.b) * 180 / kPi - c.yAxisAngle, 360.0f), 0, 1e-2) << c.name;
        // What hangs below the follower moves with it.
        float x = 0, y = 0;
        f.localToWorld(1, 0, x, y);
        EXPECT_NEAR(bone(sk, "child").worldX, x, 1e-3) << c.name;
        EXPECT_NEAR(bone(sk, "child").worldY, y, 1e-3) << c.name;
    }
}

TEST(Constraints, RunInTheFilesOrderEachSeeingWhatTheOnesBeforeDid) {
    // IK turns the arm up; a transform constraint copies the arm's rotation to a marker. The
    // copy sees the turn only when it comes after the IK.
    auto json = [](int ikOrder, int copyOrder) {
        return R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "length": 5},
          {"name": "target", "parent": "root", "y": 10}, {"name": "marker", "parent": "root", "x": 20}],
          "ik": [{"name": "aim", "order": )" + std::to_string(ikOrder) + R"(, "bones": ["arm"], "target": "target"}],
          "transform": [{"name": "copy", "order": )" + std::to_string(copyOrder) + R"(, "bones": ["marker"],
            "target": "arm", "translateMix": 0, "scaleMix": 0, "shearMix": 0}]})";
    };
    for (auto [ik, copy, expected] : {std::tuple{0, 1, 90.0f}, std::tuple{1, 0, 0.0f}}) {
        eng::skel::Skeleton sk(readJson(json(ik, copy)));
        sk.updateWorldTransform();
        check(sk, {"marker", 20, 0, expected}, "ik order " + std::to_string(ik));
        check(sk, {"arm", 0, 0, 90}, "ik order " + std::to_string(ik));
    }
}

TEST(Constraints, ABonePosedBeforeAConstraintMovedItsParentIsPosedAgainAfter) {
    // The IK reads the child before the copy moves the follower, so the child is posed twice:
    // the eye aims at where the child was, and the child ends up where the follower took it.
    const char* json = R"({"bones": [{"name": "root"}, {"name": "eye", "parent": "root", "length": 1},
      {"name": "follower", "parent": "root", "y": 5}, {"name": "child", "parent": "follower", "x": 1},
      {"name": "target", "parent": "root", "x": 10}],
      "ik": [{"name": "peek", "order": 0, "bones": ["eye"], "target": "child"}],
      "transform": [{"name": "copy", "order": 1, "bones": ["follower"], "target": "target",
        "rotateMix": 0, "scaleMix": 0, "shearMix": 0}]})";
    eng::skel::Skeleton sk(readJson(json));
    sk.updateWorldTransform();
    check(sk, {"eye", 0, 0, std::atan2(5.0f, 1.0f) * 180 / kPi}, "reads the child before the copy");
    check(sk, {"follower", 10, 0, 0}, "copied");
    check(sk, {"child", 11, 0, 0}, "posed again");
}

TEST(Constraints, SkinConstraintsAndBonesActOnlyWhileTheSkinListsThem) {
    const char* json = R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "length": 5},
      {"name": "target", "parent": "root", "y": 10},
      {"name": "hat", "parent": "root", "skin": true}],
      "slots": [{"name": "hat", "bone": "hat", "attachment": "a"}],
      "ik": [{"name": "aim", "skin": true, "bones": ["arm"], "target": "target"}],
      "skins": [{"name": "default", "attachments": {"hat": {"a": {}}}},
                {"name": "aiming", "bones": ["hat"], "ik": ["aim"]}]})";
    eng::skel::Skeleton sk(readJson(json));
    eng::skel::DrawList list;
    auto pose = [&] {
        sk.updateWorldTransform();
        sk.buildDrawList(list);
    };
    pose();
    check(sk, {"arm", 0, 0, 0}, "no skin");
    EXPECT_FALSE(bone(sk, "hat").active);
    EXPECT_TRUE(list.items.empty()) << "a slot on an inactive bone is not drawn";

    sk.setSkin("aiming");
    pose();
    check(sk, {"arm", 0, 0, 90}, "skin on");
    EXPECT_TRUE(bone(sk, "hat").active);
    EXPECT_EQ(list.items.size(), 1u);

    sk.setSkin("default");
    pose();
    check(sk, {"arm", 0, 0, 0}, "skin off again");
}

TEST(Constraints, SetupPosePutsTheConstraintsValuesBack) {
    eng::skel::Skeleton sk(readJson(limb(R"("x": 10, "y": 10)", R"(, "mix": 0.5)")));
    auto& ik = sk.constraints().ik().at(0);
    ik.mix = 0;
    ik.bendDirection = -1;
    sk.updateWorldTransform();
    check(sk, {"upper", 0, 0, 0}, "mix 0 leaves the pose");
    check(sk, {"lower", 10, 0, 0}, "mix 0 leaves the pose");
    sk.setToSetupPose();
    EXPECT_FLOAT_EQ(ik.mix, 0.5f);
    EXPECT_EQ(ik.bendDirection, 1);
}

} // namespace
